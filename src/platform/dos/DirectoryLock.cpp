// Locks through flock, which the host drops when a program ends, however it
// ends. A directory lock is taken on the directory itself, so there is no
// lock file to create, to leave behind or to remove; a file lock on a file
// that stays.
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"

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

namespace {

// How often a wait with a limit asks again; a holder keeps the lock for
// moments, so the next ask finds it free.
constexpr long LockPollNanoseconds = 5'000'000;

int flockUninterrupted(int fd, int operation) {
    int locked;
    do locked = ::flock(fd, operation);
    while (locked != 0 && errno == EINTR);
    return locked;
}

// flock of the descriptor, asked again until it is granted or the limit
// passes; false with errno EWOULDBLOCK when another holder kept it.
bool flockWithin(int fd, int operation, uint32_t waitLimit) {
    if (flockUninterrupted(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return false;
    if (waitLimit == WaitUntilGranted) return flockUninterrupted(fd, operation) == 0;
    const uint32_t started = tickMilliseconds();
    for (;;) {
        if (tickMilliseconds() - started >= waitLimit) {
            errno = EWOULDBLOCK;
            return false;
        }
        const struct timespec pause{0, LockPollNanoseconds};
        ::nanosleep(&pause, nullptr);
        if (flockUninterrupted(fd, operation | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK) return false;
    }
}

} // namespace

int lockFile(const char* path, bool exclusive, uint32_t waitLimit, int& handle) {
    handle = -1;
    dosfs::DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::DosPath parsed = dosfs::parseDosPath(path ? path : "");
    dosfs::OpenDirectory directory;
    if (!fileSystem.resolveDirectory(parsed, false, directory) || !parsed.endsInName) return ErrorPathNotFound;
    const std::string& name = parsed.components.back();
    // Never opened unless it is a regular file: opening a fifo or a device
    // may wait or act.
    struct stat info;
    if (::fstatat(directory.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
        return ErrorAccessDenied;
    constexpr int Flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(directory.fd(), name.c_str(), Flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::openat(directory.fd(), name.c_str(), Flags | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) return ErrorFileNotFound;
        if (fd >= 0) fileSystem.forgetHeldDirectories();
    }
    if (fd < 0) return ErrorAccessDenied;
    if (exclusive) fileSystem.forgetHeldDirectories();
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ErrorAccessDenied;
    }
    // As for directories, a file system without locks doesn't stop the program.
    if (!flockWithin(fd, exclusive ? LOCK_EX : LOCK_SH, waitLimit) && errno != ENOLCK) {
        const int result = errno == EWOULDBLOCK ? ErrorLockViolation : ErrorAccessDenied;
        ::close(fd);
        return result;
    }
    handle = fd;
    return 0;
}

void unlockFile(int handle) {
    if (handle >= 0) ::close(handle);
}

} // namespace dos
