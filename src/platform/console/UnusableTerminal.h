#pragma once
// Whether the terminal the program runs in can show a full screen.
#include <string>

namespace console {

// Empty when standard input and output are a terminal whose terminfo entry
// (for `term`, null when TERM is unset) can address the cursor; else the one
// line that says why not. Sends nothing to the terminal.
std::string unusableTerminal(const char* term);

} // namespace console
