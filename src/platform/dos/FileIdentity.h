#pragma once
// Which file an inode is, and whether a directory changed since it was read.
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace dosfs {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What a directory listing is checked against: any create, delete or rename
// inside the directory moves its modification or change time.
struct DirectoryStamp {
    FileIdentity identity;
    timespec modified{};
    timespec changed{};
    bool operator==(const DirectoryStamp& other) const;
};

DirectoryStamp stampOf(const struct stat& info);
FileIdentity identityOf(const struct stat& info);

} // namespace dosfs
