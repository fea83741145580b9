#pragma once
// What a walk may enter below a directory, and how it opens it.
#include <cstddef>

#include "platform/dos/DirectoryListing.h"

namespace dosfs {

// "\A\B" below a drive's root; a directory whose path would be longer is not shown.
constexpr size_t DirectoryPathLimit = 64;

// Whether a directory entry of a directory lengthBelowRoot characters below
// its root would pass the DOS path limit.
bool isTooDeep(size_t lengthBelowRoot, const ListingEntry& entry);
// A directory that a walk may enter: never a link, whatever it leads to.
bool isEnterable(const ListingEntry& entry);
// A directory below an open one, never through a link; one that can be
// entered but not read is still a step on the way. -1 when it can't be opened.
int openBelow(int directoryFd, const char* name);

} // namespace dosfs
