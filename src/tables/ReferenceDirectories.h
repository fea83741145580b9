#pragma once
// The reference directories of a build hold for its tables (DUPES.LOG
// records them; TablesLog.h reads them back). A file lies in one when its
// DOS directory is the directory or below it, on whole path parts.
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// directory: a DOS directory as the tables hold it, ending with a backslash.
bool liesInReference(std::string_view directory, const std::vector<std::string>& references);

} // namespace tables
