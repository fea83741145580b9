/*
 * Mounts a tmpfs or a bind mount in a constructor, making the mount point first, and detaches it
 * in the destructor. A failed mount only leaves mounted() false, so callers must ask.
 */
#include "support/Mount.h"

#include <sys/mount.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace testsupport {

bool TmpfsMount::possible() {
    if (geteuid() != 0) return false;
    // Declared before the mount, so destroyed after it: the tmpfs is detached before its directory
    // is removed.
    TempDir probe;
    TmpfsMount mount(probe.path(), "4k");
    return mount.mounted();
}

TmpfsMount::TmpfsMount(const std::string& directory, const std::string& size) : directory_(directory) {
    makeDirectories(directory);
    const std::string options = "size=" + size + ",mode=0755";
    mounted_ = ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
    // MNT_DETACH lets the unmount go through while files are still open.
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
}

bool TmpfsMount::makeReadOnly() {
    return mounted_ && ::mount("tmpfs", directory_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

BindMount::BindMount(const std::string& source, const std::string& directory) : directory_(directory) {
    makeDirectories(directory);
    mounted_ = ::mount(source.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

BindMount::~BindMount() {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
}

} // namespace testsupport
