#pragma once
// A name typed at the find and tag prompts, matched against the 8.3 name of
// a row as DIR matches names: '*' and '?' within the name and within the
// extension, in any letter case. A pattern without a dot matches any
// extension ("F004*" is "F004*.*"), and a text with neither '*' nor '?'
// matches the names that begin with it ("F0042" finds F0042.TXT). Real
// names are matched the same way.
#include <string>
#include <string_view>

namespace list {

class NamePattern {
public:
    explicit NamePattern(const char* text = "");

    bool matches(std::string_view name) const;
    // The same for a real name as the host spells it (UTF-8), of any length,
    // by its code page 437 characters: its extension is what follows its
    // last dot, and '*' and '?' match within each part as a shell does.
    bool matchesRealName(std::string_view hostName) const;
    // Either of a row's names; an empty real name is none.
    bool matchesEither(std::string_view shortName, std::string_view realName) const {
        return matches(shortName) || (!realName.empty() && matchesRealName(realName));
    }
    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

private:
    std::string text_;      // as typed
    std::string wildcard_;  // the DOS pattern it stands for; empty for a prefix
};

} // namespace list
