#include "platform/dos/HostHandle.h"

#include <unistd.h>

namespace dosfs {

HostHandle& HostHandle::operator=(HostHandle&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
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
