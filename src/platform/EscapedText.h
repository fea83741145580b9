#pragma once
// Text from outside (a setting's value, a file name) made safe to print on one
// line: control characters and the backslash written as escapes.
#include <string>
#include <string_view>

namespace platform {

// "\n", "\t", "\\" and "\xHH" for the other bytes below 20h and for 7Fh;
// every other byte unchanged, UTF-8 included.
std::string escapeControls(std::string_view text);

} // namespace platform
