#pragma once
// A path shown in a window narrower than the path: its end, which names the
// file, is what matters.
#include <cstddef>
#include <string>

namespace screen {

// The text itself when it fits in width columns; otherwise "..." followed by
// as much of its end as fits.
std::string fitPathEnd(const std::string& text, size_t width);

} // namespace screen
