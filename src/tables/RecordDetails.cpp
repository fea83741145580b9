/*
 * Bounds test for a record's details; offsets are widened to 64 bits so the sums cannot wrap.
 */
#include "tables/RecordDetails.h"

#include "tables/PathBuffer.h"
#include "tables/TableRecords.h"

bool detailsInside(uint32_t infoOffset, uint32_t pathOffset, uint16_t pathLength, uint64_t dataSize) {
    return pathLength < DirectoryPathSize && uint64_t{infoOffset} + InfoRecord::Size <= dataSize &&
           uint64_t{pathOffset} + 2 + pathLength <= dataSize;
}
