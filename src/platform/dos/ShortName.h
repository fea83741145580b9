#pragma once
// The 8.3 name DOS sees for one host name, from that name alone.
#include <string>
#include <string_view>

namespace dosfs {

// True when the name already is a valid 8.3 name (any letter case) whose base
// is no device name.
bool isPlainShortName(std::string_view hostName);
// P~HHHHHH.EXT for the name; suffix 0 hashes the name with letters lowered,
// suffix s > 0 hashes its bytes as they are, a zero byte and the digits of s.
std::string aliasShortName(std::string_view hostName, unsigned suffix);
// The plain name in upper case, or the alias with suffix 0.
std::string shortNameOf(std::string_view hostName);
// ASCII upper case, other bytes unchanged.
std::string upperAscii(std::string_view text);
// The same in place; false when no letter changed.
bool toUpperAscii(std::string& text);
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace dosfs
