// The services of a build's walk: each host directory entered once, and what
// the walk passed over, below the searches it makes.
#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/WalkStep.h"

namespace dos {

using dosfs::DosFileSystem;

void startDirectoryWalk(bool longPaths) {
    dosfs::setWalkDirectoryLimit(longPaths ? dosfs::LongDirectoryPathLimit : dosfs::DirectoryPathLimit);
    dosfs::installedFileSystem().startBuildWalk();
}

void passOverDirectory(const char* path, PassedOverReason reason) {
    std::string host;
    // Below the directory the walk holds, from its listing; else walked to.
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    if (!fileSystem.hostPathBelowSearch(dosfs::parseDosPath(path ? path : ""), host) && !hostPath(path, host))
        host = path ? path : "";
    dosfs::installedFileSystem().walkRecord().passOver(std::move(host), reason);
}

const WalkReport& directoryWalkReport() { return dosfs::installedFileSystem().walkRecord().report(); }

void endDirectoryWalk() { dosfs::installedFileSystem().endBuildWalk(); }

} // namespace dos
