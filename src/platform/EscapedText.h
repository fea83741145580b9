#pragma once
// Text from outside (a setting's value, a file name) made safe to print on one
// line: control characters and the backslash written as escapes.
#include <string>
#include <string_view>

namespace platform {

// "\n", "\t", "\\" and "\xHH" for the other bytes below 20h and for 7Fh;
// every other byte unchanged, UTF-8 included.
std::string escapeControls(std::string_view text);
// The same, and every byte that is not part of a UTF-8 character (and each
// byte of a C1 control, U+0080 to U+009F) as "\xHH" too: the result is
// UTF-8 that says which bytes the text held.
std::string escapeToUtf8(std::string_view text);

} // namespace platform
