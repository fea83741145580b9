#include "platform/console/UnusableTerminal.h"

#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace console {

std::string unusableTerminal(const char* term) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return "standard input and output must be a terminal (or set TWINHUNT_KEYS to run without one)";
    if (term == nullptr || *term == '\0') return "TERM is not set, so the terminal can't show a full screen";
    const std::string named = std::string("TERM=") + term;
    int error = 0;
    // Only reads the entry: nothing is sent before the answer is known, and
    // a terminal ncurses has set up stays the current one.
    TERMINAL* const previous = cur_term;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        set_curterm(previous);
        return named + " has no terminfo entry, so it can't show a full screen";
    }
    char* cup = tigetstr("cup");
    const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
    del_curterm(set_curterm(previous));
    if (!addressable) return named + " can't show a full screen (it can't move the cursor)";
    return "";
}

} // namespace console
