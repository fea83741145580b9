// Marking two files of the list and comparing them.
#include <cstring>

#include "list/DupeList.h"
#include "list/SameContents.h"

bool DupeList::currentIsDeleted() { return !empty() && (rowState(current_) & RowDeleted); }

bool DupeList::markForCompare() {
    char path[PathSize];
    // A row without a usable path marks nothing.
    if (!currentPath(path)[0]) return false;
    if (compareFirst[0] && compareSecond[0]) {
        compareFirst[0] = '\0';
        compareSecond[0] = '\0';
    }
    if (!compareFirst[0]) {
        std::memcpy(compareFirst, path, sizeof path);
        return false;
    }
    std::memcpy(compareSecond, path, sizeof path);
    return true;
}

bool DupeList::compareMarked() {
    if (!compareFirst[0] || !compareSecond[0]) return false;
    if (std::strcmp(compareFirst, compareSecond) == 0) return true;
    return sameContents(compareFirst, compareSecond);
}
