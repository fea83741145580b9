/*
 * Tells whether a directory is, or lies below, a reference, by a case-sensitive prefix comparison
 * that must end at a path boundary; empty references are skipped.
 */
#include "tables/ReferenceDirectories.h"

namespace tables {

bool liesInReference(std::string_view directory, const std::vector<std::string>& references) {
    for (const std::string& reference : references) {
        if (reference.empty() || directory.substr(0, reference.size()) != reference) continue;
        // C:\KEEP holds C:\KEEP\ and C:\KEEP\OLD\, not C:\KEEPER\.
        if (reference.back() == '\\' || directory.size() == reference.size() || directory[reference.size()] == '\\')
            return true;
    }
    return false;
}

} // namespace tables
