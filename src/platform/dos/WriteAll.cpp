/*
 * Loops over ::write, advancing by what each call took, since one call may accept only part; an
 * empty text succeeds without a call.
 */
#include "platform/dos/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace dosfs {

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace dosfs
