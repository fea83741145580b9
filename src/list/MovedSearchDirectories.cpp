/*
 * Finds which logged search directories no longer have the identity the build recorded, and
 * answers whether a path lies in one of them. check() rebuilds the list from the log; covers()
 * only compares path text against it, so before the first check nothing is covered.
 */
#include "list/MovedSearchDirectories.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "platform/DosServices.h"

namespace list {

bool liesAtOrBelow(std::string_view directory, std::string_view top) {
    // Dropping the backslash lets a root work too: "C:\" becomes "C:", and the character after
    // that in "C:\A\" is the backslash required below.
    if (top.ends_with('\\')) top.remove_suffix(1);
    if (top.empty() || directory.size() <= top.size() || directory[top.size()] != '\\') return false;
    return std::equal(top.begin(), top.end(), directory.begin(),
                      [](char a, char b) { return asciiUpper(a) == asciiUpper(b); });
}

void MovedSearchDirectories::check(const tables::TablesLog& log) {
    moved_.clear();
    for (const tables::TablesLog::SearchDirectory& directory : log.searchDirectories) {
        if (!directory.identityKnown) continue;
        dos::EntryIdentity now;
        if (!dos::directoryIdentity(directory.dosForm.c_str(), now) || !(now == directory.identity))
            moved_.push_back(directory.dosForm);
    }
}

bool MovedSearchDirectories::covers(std::string_view directory) const {
    return std::any_of(moved_.begin(), moved_.end(),
                       [directory](const std::string& top) { return liesAtOrBelow(directory, top); });
}

} // namespace list
