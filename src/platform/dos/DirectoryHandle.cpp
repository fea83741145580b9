/*
 * Passes a directory descriptor from one owner to the next and closes it once, with -1 marking a
 * handle that owns nothing.
 */
#include "platform/dos/DirectoryHandle.h"

#include <unistd.h>

namespace dosfs {

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int DirectoryHandle::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void DirectoryHandle::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace dosfs
