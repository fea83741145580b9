#include "list/NamePattern.h"

#include <algorithm>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/DosServices.h"

namespace list {

namespace {

// An 8.3 name: eight characters, a dot and three.
constexpr size_t MaxNameLength = 12;


} // namespace

NamePattern::NamePattern(const char* text) : text_(text ? text : "") {
    if (text_.find_first_of("*?") == std::string::npos) return;
    wildcard_ = text_;
    if (wildcard_.find('.') == std::string::npos) wildcard_ += ".*";
}

// '*' any run of characters, '?' any one, any other itself in any letter case.
static bool globMatches(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || asciiUpper(pattern[p]) == asciiUpper(text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// A name split at its last dot; no dot: all of it and no extension.
static std::pair<std::string_view, std::string_view> parts(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool NamePattern::matchesRealName(std::string_view hostName) const {
    if (text_.empty()) return false;
    // The prompt takes code page 437 characters; the host spells the name in
    // UTF-8, so a name with more than ASCII is matched as the row shows it.
    const bool ascii = std::all_of(hostName.begin(), hostName.end(), [](char c) { return (c & 0x80) == 0; });
    const std::string shown = ascii ? std::string() : dos::shownText(hostName);
    const std::string_view name = ascii ? hostName : std::string_view(shown);
    if (wildcard_.empty()) return matches(name);
    const auto [stem, extension] = parts(name);
    const auto [stemPattern, extensionPattern] = parts(wildcard_);
    return globMatches(stemPattern, stem) && globMatches(extensionPattern, extension);
}

bool NamePattern::matches(std::string_view name) const {
    if (text_.empty()) return false;
    if (!wildcard_.empty()) {
        char terminated[MaxNameLength + 1] = {};
        const size_t length = name.size() < MaxNameLength ? name.size() : MaxNameLength;
        name.copy(terminated, length);
        return dos::matchesWildcard(wildcard_.c_str(), terminated);
    }
    if (name.size() < text_.size()) return false;
    for (size_t i = 0; i < text_.size(); ++i)
        if (asciiUpper(name[i]) != asciiUpper(text_[i])) return false;
    return true;
}

} // namespace list
