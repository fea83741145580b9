// Commit file and commit directory: what DOS wrote through at once, the host
// keeps in its caches until it is told.
#include <fcntl.h>
#include <unistd.h>

#include "platform/DosServices.h"

namespace dos {

int commitFile(std::FILE* stream) {
    if (!stream || std::fflush(stream) != 0) return ErrorWriteFault;
    return ::fsync(::fileno(stream)) == 0 ? 0 : ErrorWriteFault;
}

int commitDirectory(const char* path) {
    std::string host;
    if (!hostPath(path, host)) return ErrorPathNotFound;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return ErrorPathNotFound;
    const int status = ::fsync(fd) == 0 ? 0 : ErrorWriteFault;
    ::close(fd);
    return status;
}

} // namespace dos
