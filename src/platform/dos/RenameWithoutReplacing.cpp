/*
 * Renames between two open directories, leaving it to the kernel to refuse a taken name where it
 * can.
 */
#include "platform/dos/RenameWithoutReplacing.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace dosfs {

bool renameWithoutReplacing(int fromDirectory, const char* from, int toDirectory, const char* to) {
    if (::renameat2(fromDirectory, from, toDirectory, to, RENAME_NOREPLACE) == 0) return true;
    // Any other errno, EEXIST included, is the final answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info;
    // Without following links, a dangling link also counts as holding the name.
    if (::fstatat(toDirectory, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(fromDirectory, from, toDirectory, to) == 0;
}

} // namespace dosfs
