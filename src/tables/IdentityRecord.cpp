/*
 * Converts identity records to and from their little-endian bytes and tells the record width from
 * the file's length.
 */
#include "tables/IdentityRecord.h"

#include "platform/ByteFields.h"

namespace tables {

void IdentityRecord::encode(uint8_t out[Size]) const {
    writeLittle64(out, identity.device);
    writeLittle64(out + 8, identity.inode);
    writeLittle64(out + 16, size);
}

void IdentityRecord::decode(const uint8_t* in, size_t width) {
    identity.device = readLittle64(in);
    identity.inode = readLittle64(in + 8);
    sizeKnown = width >= Size;
    size = sizeKnown ? readLittle64(in + 16) : 0;
}

// For 10 records, 240 bytes give 24, 160 give 16 and 200 give 0. An empty file with no records
// gives Size.
size_t identityRecordWidth(uint64_t fileSize, uint64_t records) {
    if (fileSize == records * IdentityRecord::Size) return IdentityRecord::Size;
    if (fileSize == records * IdentityRecord::EarlierSize) return IdentityRecord::EarlierSize;
    return 0;
}

} // namespace tables
