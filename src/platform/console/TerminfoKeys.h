#pragma once
// The byte strings the running terminal's terminfo entry gives for the keys
// DOS knows (F1..F12, the cursor keys, Home, End, PgUp, PgDn, Ins, Del).
#include <vector>

#include "platform/console/KeyDecoder.h"

namespace console {

// From the terminfo entry of `term` (none when it has no entry); only strings
// that start with ESC, so single control bytes keep their DOS meaning. The
// terminal ncurses has set up, if any, stays the current one.
std::vector<KeySequence> terminfoKeys(const char* term);

} // namespace console
