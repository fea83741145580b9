#pragma once
// DOS wildcard matching of a search pattern against an 8.3 name.
#include <string_view>

namespace dosfs {

bool hasWildcard(std::string_view text);
// Both sides are laid out as the 11 characters of a directory entry (name and
// extension, blank-padded; a '*' fills the rest of its part with '?'), and a
// '?' matches any character there, the padding included. So "*.*" matches
// every name, "*" only names without an extension. Letter case is ignored.
bool matchesWildcard(std::string_view pattern, std::string_view shortName);

} // namespace dosfs
