#pragma once
// Text from outside (a setting's value, a file name) made safe to print on one
// line: control characters and the backslash written as escapes.
#include <string>
#include <string_view>

namespace platform {

// "\n", "\t", "\\" and "\xHH" for the other bytes below 20h and for 7Fh;
// every other byte unchanged, UTF-8 included.
std::string escapeControls(std::string_view text);
// The same, and "\xHH" for each byte that is not part of a well-formed UTF-8
// character, and for each byte of a C1 control (U+0080 to U+009F): the text
// is UTF-8 whatever the bytes were, and holds no control character.
std::string escapeForUtf8(std::string_view text);
// A path or item that holds a control character, escaped as escapeControls
// does; any other unchanged (a DOS path keeps its backslashes).
std::string escapedIfControls(std::string_view text);

} // namespace platform
