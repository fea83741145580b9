#pragma once
// A directory's stat as a service just took it, so that the calls after it
// in the same service need not take it again.
#include <sys/stat.h>

namespace dosfs {

struct TakenStat {
    bool taken = false;
    struct stat info {};
    const struct stat* get() const { return taken ? &info : nullptr; }
};

} // namespace dosfs
