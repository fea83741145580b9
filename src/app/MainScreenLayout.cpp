/*
 * Works out window sizes from the screen's row count and holds its fixed text rows.
 */
#include "app/MainScreenLayout.h"

#include <algorithm>

namespace app {

MainScreenLayout mainScreenLayout(int rows) {
    int height = 18;
    // 43 rows give height 35 and capacity 64; 50 give 42 and 78.
    if (rows > 25) height = std::min(42, rows - 8);
    return {height, 2 * (height - 3)};
}

const char keyRow[] =
    "\x18\x19Move <Sp>Tag <Ret>View <Del>Delete <F7>Purge <F9>Build <F10>Compare  <Esc>Exit";

const char columnHeader[] = "   File        Date      Time       Size        ";

static_assert(sizeof keyRow == 81, "the key row fills one 80-column row");
static_assert(sizeof columnHeader == 49, "the column header is 48 characters");

} // namespace app
