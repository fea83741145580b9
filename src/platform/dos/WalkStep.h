#pragma once
// What a walk may enter below a directory, and how it opens it.
#include <cstddef>

#include "platform/dos/DirectoryListing.h"

namespace dosfs {

// "\A\B" below a drive's root: DOS's limit, and the longer one a build may
// ask for (a directory of 243 characters with its drive and closing
// backslash). A path up to the longer one is always resolved; a walk, and
// the searches for directories, show what its own limit allows.
constexpr size_t DirectoryPathLimit = 64;
constexpr size_t LongDirectoryPathLimit = 240;
void setWalkDirectoryLimit(size_t limit);
size_t walkDirectoryLimit();

// Whether a directory entry of a directory lengthBelowRoot characters below
// its root would pass the limit.
bool isTooDeep(size_t lengthBelowRoot, const ListingEntry& entry, size_t limit);
// A directory that a walk may enter: never a link, whatever it leads to.
bool isEnterable(const ListingEntry& entry);
// A directory below an open one, never through a link; one that can be
// entered but not read is still a step on the way. -1 when it can't be opened.
int openBelow(int directoryFd, const char* name);

} // namespace dosfs
