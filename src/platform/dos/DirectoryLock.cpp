// Directory locks: flock on the directory itself, so there is no lock file
// to create, to leave behind or to remove; the host drops the lock of a
// program that ends, however it ends.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/DosServices.h"

namespace dos {

int lockDirectory(const char* path, int& handle) {
    handle = -1;
    std::string host;
    if (!hostPath(path, host)) return ErrorPathNotFound;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return ErrorPathNotFound;
    // A file system without locks (ENOLCK) doesn't stop the program; only
    // another holder does.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return ErrorLockViolation;
    }
    handle = fd;
    return 0;
}

void unlockDirectory(int handle) {
    if (handle >= 0) ::close(handle);
}

} // namespace dos
