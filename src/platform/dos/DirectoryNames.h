#pragma once
// The names of an open host directory straight from the kernel's records,
// without "." and ".." and without the entries that are never shown whose
// type the record already tells (fifo, socket, device).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/HostHandle.h"

namespace dosfs {

struct DirectoryNames {
    std::vector<std::string> names;
    std::vector<unsigned char> types; // d_type of each name: DT_UNKNOWN when the file system doesn't say
};

// From the start of the directory, whatever was read of it before; false when
// it can't be read at all. With keep, only the names it takes are kept.
bool readDirectoryNames(const HostHandle& directory, DirectoryNames& names,
                        const std::function<bool(std::string_view)>& keep = nullptr);

} // namespace dosfs
