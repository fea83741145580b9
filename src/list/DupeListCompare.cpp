// Marking two files of the list and comparing them.
#include <cstring>

#include "list/DupeList.h"
#include "list/SameContents.h"

namespace list {

bool DupeList::currentIsDeleted() { return !empty() && (rowState(current_) & RowDeleted); }

bool DupeList::markForCompare() {
    tables::PathBuffer path;
    // A row without a usable path marks nothing.
    if (!currentPath(path)[0]) return false;
    if (!compareFirst.empty() && !compareSecond.empty()) {
        compareFirst = tables::PathBuffer{};
        compareSecond = tables::PathBuffer{};
    }
    if (compareFirst.empty()) {
        compareFirst = path;
        return false;
    }
    compareSecond = path;
    return true;
}

bool DupeList::compareMarked() {
    if (compareFirst.empty() || compareSecond.empty()) return false;
    if (std::strcmp(compareFirst.text, compareSecond.text) == 0) return true;
    return sameContents(compareFirst.text, compareSecond.text);
}

} // namespace list
