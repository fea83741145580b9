/*
 * Holds the length limit of the current walk and decides which directories it may enter and how
 * they are opened.
 */
#include "platform/dos/WalkStep.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>

#include "platform/DosServices.h"

namespace dosfs {

namespace {
// Set on the program's thread before a walk; read by the read-ahead's threads too.
std::atomic<size_t> walkLimit{DirectoryPathLimit};
} // namespace

void setWalkDirectoryLimit(size_t limit) { walkLimit.store(limit, std::memory_order_relaxed); }

size_t walkDirectoryLimit() { return walkLimit.load(std::memory_order_relaxed); }

bool isTooDeep(size_t lengthBelowRoot, const ListingEntry& entry, size_t limit) {
    // The 1 is the backslash: at limit 64, 55 + 1 + 8 = 64 still passes, 56 + 1 + 8 doesn't.
    return (entry.attribute & dos::AttributeDirectory) && lengthBelowRoot + 1 + entry.shortName.size() > limit;
}

bool isEnterable(const ListingEntry& entry) { return (entry.attribute & dos::AttributeDirectory) && !entry.link; }

int openBelow(int directoryFd, const char* name) {
    int fd = ::openat(directoryFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_PATH needs no read permission; the descriptor can't be listed but serves to open entries
    // below it.
    if (fd < 0 && errno == EACCES) fd = ::openat(directoryFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

} // namespace dosfs
