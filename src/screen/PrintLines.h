#pragma once
// How a formatted text is cut into the lines a window writes one by one.
#include <string_view>
#include <vector>

namespace screen {

// Each line feed ends a line (empty ones included); what follows the last
// line feed is a line only when it is not empty. A text without a line feed
// is one line, even when empty.
std::vector<std::string_view> printLines(std::string_view text);

} // namespace screen
