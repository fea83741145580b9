/*
 * Passes on, rewinds and closes a descriptor, with -1 standing for none.
 */
#include "platform/dos/HostHandle.h"

#include <unistd.h>

namespace dosfs {

HostHandle& HostHandle::operator=(HostHandle&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far, which would leak once overwritten. The check above
        // keeps a self-move from closing its own.
        close();
        listed_ = other.listed_;
        fd_ = other.release();
    }
    return *this;
}

bool HostHandle::rewindForListing() const {
    if (!listed_) {
        listed_ = true;
        return true;
    }
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

int HostHandle::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void HostHandle::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace dosfs
