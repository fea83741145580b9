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
    // Only a descriptor recorded with this identity is asked whether it still
    // shows that file (one closed since, its number reused, no longer counts).
    bool held = false;
    std::erase_if(held_, [&](const Held& entry) {
        if (entry.identity != identity) return false;
        struct stat info;
        const bool same = ::fstat(entry.fd, &info) == 0 && identityOf(info) == entry.identity;
        held = held || same;
        return !same;
    });
    return held;
}

} // namespace dosfs
