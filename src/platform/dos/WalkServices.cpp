// The services of a build's walk: each host directory entered once, and what
// the walk passed over, below the searches it makes.
#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/WalkStep.h"

namespace dos {

using dosfs::DosFileSystem;

void startDirectoryWalk(bool longPaths) {
    dosfs::setWalkDirectoryLimit(longPaths ? dosfs::LongDirectoryPathLimit : dosfs::DirectoryPathLimit);
    DosFileSystem::instance().startBuildWalk();
}

void passOverDirectory(const char* path, PassedOverReason reason) {
    std::string host;
    // Below the directory the walk holds, from its listing; else walked to.
    DosFileSystem& fileSystem = DosFileSystem::instance();
    if (!fileSystem.hostPathBelowSearch(dosfs::parseDosPath(path ? path : ""), host) && !hostPath(path, host))
        host = path ? path : "";
    DosFileSystem::instance().walkRecord().passOver(std::move(host), reason);
}

const WalkReport& directoryWalkReport() { return DosFileSystem::instance().walkRecord().report(); }

} // namespace dos
