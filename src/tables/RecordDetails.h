#pragma once
// Whether the details of an index record can be trusted: its InfoRecord and
// its PathRecord lie whole inside the data file, and the directory fits a
// row's path (DirectoryPathSize). Details outside are another file's bytes.
#include <cstdint>

#include "tables/PathBuffer.h"
#include "tables/TableRecords.h"

namespace tables {

// Inline: it is asked once a record over whole tables.
inline bool detailsInside(uint32_t infoOffset, uint32_t pathOffset, uint16_t pathLength, uint64_t dataSize) {
    return pathLength < DirectoryPathSize && uint64_t{infoOffset} + InfoRecord::Size <= dataSize &&
           uint64_t{pathOffset} + 2 + pathLength <= dataSize;
}

} // namespace tables
