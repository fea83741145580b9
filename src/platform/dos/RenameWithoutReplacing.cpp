#include "platform/dos/RenameWithoutReplacing.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace dosfs {

bool renameWithoutReplacing(int fromDirectory, const char* from, int toDirectory, const char* to) {
    if (::renameat2(fromDirectory, from, toDirectory, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A link never replaces: the object keeps both names for a moment, and
    // loses the old one only once the new one holds it.
    if (::linkat(fromDirectory, from, toDirectory, to, 0) != 0) return false;
    if (::unlinkat(fromDirectory, from, 0) == 0) return true;
    const int reason = errno;
    ::unlinkat(toDirectory, to, 0);
    errno = reason;
    return false;
}

} // namespace dosfs
