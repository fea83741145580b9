// Marking two files of the list and comparing them.
#include <cstring>

#include "list/DupeList.h"
#include "list/SameContents.h"

int DupeList::currentIsDeleted() { return !empty() && (rowState(current) & RowDeleted) ? 1 : 0; }

int DupeList::markForCompare() {
    char path[PathSize];
    // A row without a usable path marks nothing.
    if (!currentPath(path)[0]) return 0;
    if (compareFirst[0] && compareSecond[0]) {
        compareFirst[0] = '\0';
        compareSecond[0] = '\0';
    }
    if (!compareFirst[0]) {
        std::memcpy(compareFirst, path, sizeof path);
        return 0;
    }
    std::memcpy(compareSecond, path, sizeof path);
    return 1;
}

int DupeList::compareMarked() {
    if (!compareFirst[0] || !compareSecond[0]) return 0;
    if (std::strcmp(compareFirst, compareSecond) == 0) return 1;
    return sameContents(compareFirst, compareSecond);
}
