#pragma once
// The line of the box at the end of F8 C.
#include <cstdint>
#include <string>

namespace app {

// "12 files have an identical copy", with how many couldn't be read, that a
// key stopped it, or that the sets couldn't be kept; at most 58 columns for
// counts up to the millions.
std::string compareSummaryText(bool loaded, int64_t identicalFiles, uint64_t unreadable, bool stopped, bool saved);

} // namespace app
