#pragma once
// The files the program holds open through its streams, known by device and
// inode, so that a delete can refuse a file in use as SHARE does. A stream
// closes through closeStream, which drops it; one closed otherwise drops out
// when its descriptor no longer shows the same file.
#include <vector>

#include "platform/dos/FileIdentity.h"

struct stat;

namespace dosfs {

class OpenFiles {
public:
    static OpenFiles& instance();
    // The file open on fd (info: its stat), from now until fd is closed.
    void add(int fd, const struct stat& info);
    // Before fd is closed: it holds nothing from then on.
    void remove(int fd);
    bool holds(const FileIdentity& identity);

private:
    struct Held {
        int fd;
        FileIdentity identity;
    };
    std::vector<Held> held_;
};

} // namespace dosfs
