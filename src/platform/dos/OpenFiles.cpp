#include "platform/dos/OpenFiles.h"

#include <algorithm>
#include <sys/stat.h>

namespace dosfs {

OpenFiles& OpenFiles::instance() {
    static OpenFiles files;
    return files;
}

void OpenFiles::dropClosed() {
    std::erase_if(held_, [](const Held& held) {
        struct stat info;
        return ::fstat(held.fd, &info) != 0 || identityOf(info) != held.identity;
    });
}

void OpenFiles::add(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return;
    dropClosed();
    held_.push_back(Held{fd, identityOf(info)});
}

bool OpenFiles::holds(const FileIdentity& identity) {
    dropClosed();
    return std::any_of(held_.begin(), held_.end(), [&](const Held& held) { return held.identity == identity; });
}

} // namespace dosfs
