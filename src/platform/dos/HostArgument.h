#pragma once
// Which command-line arguments are host paths.
#include <string_view>

namespace dosfs {

// A host path contains a '/', does not start with a drive letter and a colon,
// and is not a switch: a '/' followed by at most two characters and no other
// '/', such as "/?" or "/H", nor "/?" followed by anything (the help switch).
bool isHostPathArgument(std::string_view argument);

} // namespace dosfs
