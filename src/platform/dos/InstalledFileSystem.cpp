#include "platform/dos/InstalledFileSystem.h"

#include <cstdio>
#include <cstdlib>

namespace dosfs {

// Set and put back by the owners on the main thread, before and after the
// threads that read through it run.
static DosFileSystem* installed = nullptr;

DosFileSystem& installedFileSystem() {
    if (!installed) {
        std::fputs("twinhunt: a DOS service was called with no file system installed\n", stderr);
        std::abort();
    }
    return *installed;
}

DosFileSystem* fileSystemIfInstalled() { return installed; }

FileSystemInstallation::FileSystemInstallation(DosFileSystem& fileSystem) : before_(installed) {
    installed = &fileSystem;
}

FileSystemInstallation::~FileSystemInstallation() { installed = before_; }

} // namespace dosfs
