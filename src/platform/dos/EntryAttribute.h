#pragma once
// The DOS attribute byte of one host directory entry.
#include <cstdint>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace dosfs {

struct EntryFacts {
    mode_t mode = 0;           // of the entry, or of a link's target
    bool link = false;         // the entry is a symbolic link
    bool dangling = false;     // ... whose target can't be reached (mode is the link's own)
    bool reservedDirectory = false; // pseudo file system, another drive's root, the program's own
};

// Nothing for entries DOS doesn't show (fifo, socket, device, or a link to one).
std::optional<uint8_t> entryAttribute(std::string_view hostName, const EntryFacts& facts);

} // namespace dosfs
