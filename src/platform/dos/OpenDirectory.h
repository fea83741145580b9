#pragma once
// Where a walk from a drive's root got to: the steps by their host and 8.3
// names, and the directory reached, held open.
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/HostHandle.h"

namespace dosfs {

struct PathStep {
    std::string hostName;
    std::string shortName;
};

// A directory or file reached from a drive's root.
struct Location {
    int drive = -1;
    std::vector<PathStep> steps;
};

// A directory reached by a walk, held open.
struct OpenDirectory {
    Location location;
    std::shared_ptr<const HostHandle> handle;
    int fd() const { return handle->fd(); }
};

} // namespace dosfs
