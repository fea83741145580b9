#pragma once
// The search directories of the tables' build that are other directories
// now (the tree and its tables copied elsewhere): the identities DUPES.INO
// holds of the files below them are another tree's, so Del and F7 check
// those files by size, date and time alone.
#include <string>
#include <string_view>
#include <vector>

#include "tables/TablesLog.h"

namespace list {

class MovedSearchDirectories {
public:
    // Asks for each logged directory's identity now; one that can't be had
    // counts as moved.
    void check(const tables::TablesLog& log);
    // Whether a directory (a DOS path ending in a backslash) lies at or below one of them.
    bool covers(std::string_view directory) const;

private:
    std::vector<std::string> moved_;
};

// Whether directory (ending in a backslash) is top or lies below it, on
// whole path parts, in any letter case ("C:\A" covers "C:\a\B\", not "C:\AB\").
bool liesAtOrBelow(std::string_view directory, std::string_view top);

} // namespace list
