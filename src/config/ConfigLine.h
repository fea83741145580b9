#pragma once
// The meaning of one line of the settings file.
#include <string>

namespace config {

struct ConfigLine {
    bool isSetting = false; // false: blank, comment only, or no '='
    std::string key;        // the text before the first '=', exactly as written
    std::string value;      // everything after it, possibly empty
};

// line: one piece as the reader delivers it, possibly ending with its line
// feed; the text ends at its first zero byte. A ';' starts a comment and
// trailing spaces (not tabs) are dropped before the first '=' splits it.
ConfigLine parseConfigLine(const char* line);

} // namespace config
