#include "platform/dos/OpenFiles.h"

#include <algorithm>
#include <sys/stat.h>

namespace dosfs {

OpenFiles& OpenFiles::instance() {
    static OpenFiles files;
    return files;
}

void OpenFiles::add(int fd, const struct stat& info) {
    // A stream closed without closeStream left its number behind.
    std::erase_if(held_, [fd](const Held& held) { return held.fd == fd; });
    held_.push_back(Held{fd, identityOf(info)});
}

void OpenFiles::remove(int fd) {
    std::erase_if(held_, [fd](const Held& held) { return held.fd == fd; });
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
