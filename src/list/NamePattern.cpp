/*
 * Matches names in one of two ways, chosen once by the constructor: a non-empty wildcard_ goes to
 * the DOS matcher, otherwise text_ is compared as a prefix.
 */
#include "list/NamePattern.h"

#include "platform/DosServices.h"

namespace {

// An 8.3 name: eight characters, a dot and three.
constexpr size_t MaxNameLength = 12;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

NamePattern::NamePattern(const char* text) : text_(text ? text : "") {
    if (text_.find_first_of("*?") == std::string::npos) return;
    wildcard_ = text_;
    if (wildcard_.find('.') == std::string::npos) wildcard_ += ".*";
}

bool NamePattern::matches(std::string_view name) const {
    if (text_.empty()) return false;
    if (!wildcard_.empty()) {
        // The view need not end in a zero, but the matcher takes a C string; longer names are cut
        // to 12 characters.
        char terminated[MaxNameLength + 1] = {};
        const size_t length = name.size() < MaxNameLength ? name.size() : MaxNameLength;
        name.copy(terminated, length);
        return dos::matchesWildcard(wildcard_.c_str(), terminated);
    }
    if (name.size() < text_.size()) return false;
    for (size_t i = 0; i < text_.size(); ++i)
        if (upper(name[i]) != upper(text_[i])) return false;
    return true;
}
