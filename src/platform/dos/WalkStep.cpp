/*
 * Decides from a listing entry whether a walk may go into it, and opens directories relative to an
 * already open one.
 */
#include "platform/dos/WalkStep.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/DosServices.h"

namespace dosfs {

bool isTooDeep(size_t lengthBelowRoot, const ListingEntry& entry) {
    // The 1 counts the backslash: 55 characters plus an 8-character name make 64 and pass, a
    // 9-character name makes 65.
    return (entry.attribute & dos::AttributeDirectory) &&
           lengthBelowRoot + 1 + entry.shortName.size() > DirectoryPathLimit;
}

bool isEnterable(const ListingEntry& entry) { return (entry.attribute & dos::AttributeDirectory) && !entry.link; }

int openBelow(int directoryFd, const char* name) {
    int fd = ::openat(directoryFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_PATH needs no read permission on the directory; the descriptor can't list it but serves as
    // the base of further openat calls.
    if (fd < 0 && errno == EACCES) fd = ::openat(directoryFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

} // namespace dosfs
