#pragma once
// A search directory as the user wrote it, turned into a full upper-case path.
#include <cstddef>
#include <cstdint>

#include "builder/SearchPath.h"
#include "platform/DosServices.h"

namespace builder {

// Where the current drive and the current directories come from; tests hand
// in their own.
struct DriveQueries {
    uint8_t (*currentDrive)() = dos::currentDrive;                               // 0 = A
    bool (*currentDirectory)(uint8_t drive, char* buffer64) = dos::currentDirectory; // 1 = A
};

// Writes the full path into destination (SearchPathSize bytes) and returns
// it. Parent references are resolved (at a drive's root they stay at the
// root) and one "\." is dropped. A result longer than maxLength (at most
// SearchPathSize - 1) leaves destination empty, which the search-directory
// check rejects.
char* normalizePath(char* destination, const char* source, const DriveQueries& drives = {},
                    size_t maxLength = DosSearchPathLength);

} // namespace builder
