/*
 * Starts ncurses on standard input and output and copies the terminal's control strings into the
 * caller's structure.
 */
#include "platform/console/CursesSetUp.h"

#include <cstdio>

#include <ncursesw/curses.h>

namespace console {

namespace {
std::string capability(const char* name, const char* fallback) {
    // tigetstr returns null for an absent capability and -1 for a name that is no string
    // capability; neither may be read as text.
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return fallback;
    return value;
}
} // namespace

bool setUpCurses(TerminalStrings& strings) {
    // Sends buffered text out before ncurses starts writing to the same terminal.
    std::fflush(stdout);
    if (newterm(nullptr, stdout, stdin) == nullptr) return false;
    raw();
    noecho();
    nonl();
    strings.enterScreen = capability("smcup", "");
    strings.leaveScreen = capability("rmcup", "");
    strings.keypadOn = capability("smkx", "");
    strings.keypadOff = capability("rmkx", "");
    strings.cursorNormal = capability("cnorm", "\x1b[?25h");
    strings.colours = tigetnum("colors");
    // The first refresh sends ncurses' own set-up, the alternate screen among it.
    refresh();
    return true;
}

} // namespace console
