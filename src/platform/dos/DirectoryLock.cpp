// Locks through flock, which the host drops when a program ends, however it
// ends. A directory lock is taken on the directory itself, so there is no
// lock file to create, to leave behind or to remove; a file lock on a file
// that stays.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"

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

namespace dos {

int lockFile(const char* path, bool exclusive, int& handle) {
    handle = -1;
    dosfs::DosFileSystem& fileSystem = dosfs::DosFileSystem::instance();
    dosfs::DosPath parsed = dosfs::parseDosPath(path ? path : "");
    dosfs::OpenDirectory directory;
    if (!fileSystem.resolveDirectory(parsed, false, directory) || !parsed.endsInName) return ErrorPathNotFound;
    const std::string& name = parsed.components.back();
    constexpr int Flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = exclusive ? ::openat(directory.fd(), name.c_str(), Flags | O_CREAT, 0666) : -1;
    if (fd < 0) fd = ::openat(directory.fd(), name.c_str(), Flags);
    if (fd < 0) return errno == ENOENT ? ErrorFileNotFound : ErrorAccessDenied;
    if (exclusive) fileSystem.forgetHeldDirectories();
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ErrorAccessDenied;
    }
    int locked;
    do locked = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    while (locked != 0 && errno == EINTR);
    // As for directories, a file system without locks doesn't stop the program.
    if (locked != 0 && errno != ENOLCK) {
        ::close(fd);
        return ErrorAccessDenied;
    }
    handle = fd;
    return 0;
}

void unlockFile(int handle) {
    if (handle >= 0) ::close(handle);
}

} // namespace dos
