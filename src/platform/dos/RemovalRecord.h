#pragma once
// The record a run of removals (a Del, a purge) writes before its first
// removal, so that a later start can finish or undo what a kill cut short:
// for each file its row, what its row says of it, its directory and its host
// name, and whether the run moves files to the trash. Little-endian bytes:
//   "TWINHUNT REMOVALS 1\n", trash (1 byte), count (4), then per file:
//   row (4), identity known (1), device (8), inode (8), size (4), date (2),
//   time (2), directory length (4) and bytes (or FFFFFFFFh alone for the
//   directory of the file before), host name length (4) and bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DosServices.h"

namespace dosfs {

struct RecordedRemoval {
    uint32_t row = 0;
    dos::ListedEntry listed;
    std::string directory; // host path, without links
    std::string hostName;
};

struct RemovalRecord {
    bool trash = false;
    std::vector<RecordedRemoval> files;
};

std::string encodeRemovalRecord(const RemovalRecord& record);
// False for bytes that are not one whole record (a writer killed part-way).
bool decodeRemovalRecord(const std::string& bytes, RemovalRecord& record);

} // namespace dosfs
