#pragma once
// Which entry of a directory a DOS path component names, decided from the
// directory's host names: 8.3 names are worked out only for the names that
// can take part, and whether an entry is shown is asked only of those.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

struct ComponentMatch {
    size_t index = 0;      // into the names
    std::string shortName; // the entry's 8.3 name in its directory
};

// names: every entry of one directory but "." and "..", in any order.
// isShown(i): whether names[i] is shown at all; asked at most once an index.
// The rules are those of the directory's listing: the 8.3 name first, then
// the host name (an exact match wins, one ignoring ASCII case must be the
// only one).
std::optional<ComponentMatch> matchComponent(const std::vector<std::string>& names, std::string_view component,
                                             const std::function<bool(size_t)>& isShown);

// An alias, salted or not, is P~HHHHHH[.EXT]; no other 8.3 name has '~' second.
// Only a name of that shape can be an entry's 8.3 name without being, in
// some letter case, its host name.
bool isAliasShaped(std::string_view shortName);

// The 8.3 name of the entry of exactly this host name; nothing when there is
// no shown entry of that name.
std::optional<std::string> shortNameAmong(const std::vector<std::string>& names, std::string_view hostName,
                                          const std::function<bool(size_t)>& isShown);

} // namespace dosfs
