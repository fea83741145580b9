#pragma once
// The terminal set-up that ncursesw does for the console: raw input without
// echo on the alternate screen, and the terminal's own control strings.
#include <string>

namespace console {

struct TerminalStrings {
    std::string enterScreen, leaveScreen; // alternate screen
    std::string keypadOn, keypadOff;
    std::string cursorNormal;
    int colours = -1; // terminfo `colors`; negative when the entry has none
};

// False when the terminal can't be used (unknown TERM).
bool setUpCurses(TerminalStrings& strings);

} // namespace console
