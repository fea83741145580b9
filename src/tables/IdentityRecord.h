#pragma once
// One record of DUPES.INO (and of DUPES_INO.TMP during a build): the device
// and inode of the file of the DUPES.IDX record in the same position, two
// 64-bit numbers little-endian.
#include <cstddef>
#include <cstdint>

#include "platform/DosServices.h"

struct IdentityRecord {
    static constexpr size_t Size = 16;
    dos::EntryIdentity identity;

    void encode(uint8_t out[Size]) const;
    void decode(const uint8_t in[Size]);
};
