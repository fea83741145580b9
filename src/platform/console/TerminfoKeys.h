#pragma once
// The byte strings the running terminal's terminfo entry gives for the keys
// DOS knows (F1..F12, the cursor keys, Home, End, PgUp, PgDn, Ins, Del).
#include <span>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/console/KeyDecoder.h"

namespace console {

// A terminfo key capability and the DOS key it stands for.
struct KeyCapability {
    const char* name;
    KeyCode key;
};
// Every capability terminfoKeys reads.
std::span<const KeyCapability> keyCapabilities();

// From the terminfo entry of `term` (none when it has no entry); only strings
// that start with ESC, so single control bytes keep their DOS meaning. The
// terminal ncurses has set up, if any, stays the current one.
std::vector<KeySequence> terminfoKeys(const char* term);

} // namespace console
