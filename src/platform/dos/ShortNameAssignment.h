#pragma once
// The 8.3 names of all entries of one directory, unique within it.
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

// hostNames in byte order; the result holds the DOS name of each, in the same
// order. Entries whose own names coincide keep them by this precedence: the
// host name that is exactly the DOS name, then the plain name that sorts
// first, then the host name that sorts first; every other one takes the
// first free alias with suffix 1, 2, ...
std::vector<std::string> assignShortNames(const std::vector<std::string_view>& hostNames);
std::vector<std::string> assignShortNames(const std::vector<std::string>& hostNames);

} // namespace dosfs
