#pragma once
// Where the main screen puts its parts, for a screen of a given number of rows.
#include <cstdint>

namespace app {

struct MainScreenLayout {
    int listHeight;     // height value of the list and of the status window
    int listCapacity;   // rows the list buffers: twice its inner rows
};

// 25 rows or fewer: the list and status window reach row 22. Taller screens
// get the tall layout reaching row 46; a screen too short for it (43 rows)
// gets windows that end three rows above its key row instead of running off
// the screen.
MainScreenLayout mainScreenLayout(int rows);

extern const char keyRow[];
extern const char columnHeader[];

} // namespace app
