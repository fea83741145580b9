/*
 * Builds a TableRecord from bytes in memory, going from the index record to its InfoRecord and
 * from there to the path, and returns with detailsKnown still false at the first step that would
 * leave the data.
 */
#include "tables/TableRecord.h"

#include <cstring>

#include "platform/ByteFields.h"
#include "tables/RecordDetails.h"
#include "tables/TableRecords.h"

namespace tables {

TableRecord decodeRecord(const uint8_t* indexRecord, const uint8_t* data, uint32_t dataSize) {
    TableRecord record;
    const char* name = reinterpret_cast<const char*>(indexRecord);
    record.name = std::string_view(name, strnlen(name, sizeof IndexRecord::name - 1));
    record.state = IndexRecord::stateIn(indexRecord);
    const uint32_t infoOffset = IndexRecord::infoOffsetIn(indexRecord);
    // The sum is made in 64 bits, since an offset near 4 GiB would wrap round in 32 and pass as a
    // small one.
    if (!data || uint64_t{infoOffset} + InfoRecord::Size > dataSize) return record;
    InfoRecord info;
    info.decode(data + infoOffset);
    if (uint64_t{info.pathOffset} + 2 > dataSize) return record;
    const uint16_t pathLength = readLittle16(data + info.pathOffset);
    if (!detailsInside(infoOffset, info.pathOffset, pathLength, dataSize)) return record;
    record.detailsKnown = true;
    record.date = info.date;
    record.time = info.time;
    record.size = info.size;
    record.directory = std::string_view(reinterpret_cast<const char*>(data + info.pathOffset + 2), pathLength);
    return record;
}

} // namespace tables
