/*
 * Reads the kernel's records block by block and keeps names and types in step, so that one index
 * serves both vectors.
 */
#include "platform/dos/DirectoryNames.h"

#include <dirent.h>
#include <unistd.h>

namespace dosfs {

// DT_UNKNOWN and links pass this test, so the caller still has to stat what it gets.
static bool isNeverShown(unsigned char type) {
    return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

bool readDirectoryNames(const HostHandle& directory, DirectoryNames& names, const std::function<bool(std::string_view)>& keep) {
    names.names.clear();
    names.types.clear();
    // Room for a directory of usual size at once, not by doublings.
    names.names.reserve(64);
    names.types.reserve(64);
    if (!directory.rewindForListing()) return false;
    // Aligned because the records are read in place through a dirent64 pointer.
    alignas(dirent64) char records[32768];
    for (bool first = true;; first = false) {
        const ssize_t got = ::getdents64(directory.fd(), records, sizeof records);
        if (got < 0 && first) return false;
        if (got <= 0) return true; // the end, or an error: what was read is the directory
        for (ssize_t at = 0; at < got;) {
            const auto* record = reinterpret_cast<const dirent64*>(records + at);
            // Moved on before any continue, or a skipped record would be read forever.
            at += record->d_reclen;
            const char* name = record->d_name;
            // Only the two dot entries go; a name like .profile or ..x stays.
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (isNeverShown(record->d_type) || (keep && !keep(name))) continue;
            names.names.emplace_back(name);
            names.types.push_back(record->d_type);
        }
    }
}

} // namespace dosfs
