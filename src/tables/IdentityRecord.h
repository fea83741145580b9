#pragma once
// One record of DUPES.INO (and of DUPES_INO.TMP during a build): the device
// and inode of the file of the DUPES.IDX record in the same position and its
// size in bytes, three 64-bit numbers little-endian. The tables of the
// earlier version hold the first two alone.
#include <cstddef>
#include <cstdint>

#include "platform/DosServices.h"

namespace tables {

struct IdentityRecord {
    static constexpr size_t Size = 24;
    static constexpr size_t EarlierSize = 16; // without the size
    dos::EntryIdentity identity;
    uint64_t size = 0;
    bool sizeKnown = false; // false from a record of the earlier width

    void encode(uint8_t out[Size]) const;
    // A record of width Size or EarlierSize.
    void decode(const uint8_t* in, size_t width);
};

// The record width of a DUPES.INO of fileSize bytes beside an index of
// records records: Size or EarlierSize, 0 when it is neither (then it is not
// that index's).
size_t identityRecordWidth(uint64_t fileSize, uint64_t records);

// A record's size in bytes: the one DUPES.INO holds, else the 32 bits of its
// InfoRecord (4 GiB and more as 4,294,967,295).
inline uint64_t wholeSize(uint32_t infoSize, const IdentityRecord& identity) {
    return identity.sizeKnown ? identity.size : infoSize;
}

} // namespace tables
