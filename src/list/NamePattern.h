#pragma once
// A name typed at the find and tag prompts, matched against the 8.3 name of
// a row as DIR matches names: '*' and '?' within the name and within the
// extension, in any letter case. A pattern without a dot matches any
// extension ("F004*" is "F004*.*"), and a text with neither '*' nor '?'
// matches the names that begin with it ("F0042" finds F0042.TXT).
#include <string>
#include <string_view>

class NamePattern {
public:
    explicit NamePattern(const char* text = "");

    bool matches(std::string_view name) const;
    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

private:
    std::string text_;      // as typed
    std::string wildcard_;  // the DOS pattern it stands for; empty for a prefix
};
