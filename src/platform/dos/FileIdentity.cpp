/*
 * Reduces a stat result to the values that tell whether two results mean the same file, or the
 * same unchanged directory.
 */
#include "platform/dos/FileIdentity.h"

namespace dosfs {

bool DirectoryStamp::operator==(const DirectoryStamp& other) const {
    // timespec has no == of its own, so seconds and nanoseconds are compared separately.
    return identity == other.identity && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
}

DirectoryStamp stampOf(const struct stat& info) {
    DirectoryStamp stamp;
    stamp.identity = identityOf(info);
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

FileIdentity identityOf(const struct stat& info) { return FileIdentity{info.st_dev, info.st_ino}; }

} // namespace dosfs
