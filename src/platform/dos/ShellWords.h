#pragma once
// A command line such as $PAGER split into words the way a POSIX shell does
// it, without running one: blanks separate words, single quotes keep
// everything, double quotes keep all but \" \\ \$ \` and a backslash keeps
// the next character. Nothing is expanded.
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

// False when a quote is left open or the line ends in a lone backslash.
bool splitShellWords(std::string_view line, std::vector<std::string>& words);

} // namespace dosfs
