#pragma once
// One record of the tables as their readers see it: its IndexRecord, its
// details from DUPES.DAT, and what the files beside them add.
#include <cstdint>
#include <string_view>

#include "tables/StoredState.h"

namespace tables {

struct TableRecord {
    std::string_view name;          // 8.3 name
    StoredState state = StoredState::Plain;
    bool detailsKnown = false;      // date, time, size and directory were read
    uint16_t date = 0;              // packed DOS date and time
    uint16_t time = 0;
    uint64_t size = 0;              // in bytes, 4 GiB and more too (DUPES.INO)
    std::string_view directory;     // DOS directory, ending with a backslash
    bool reference = false;         // the directory lies in a reference directory (DUPES.LOG)
    uint32_t set = 0;               // its set of identical contents in its group (DUPES.SET); 0 for none
    std::string_view realName;      // as the host spells it (DUPES.LFN); empty when unknown
};

// The record of an IndexRecord's bytes, its details from the bytes of the
// whole data file (dataSize of them; none: the details are unknown), where
// they lie inside it whole (RecordDetails.h). Name and directory point into
// those bytes; the size is the InfoRecord's 32 bits, and what the other
// files add is left for their readers.
TableRecord decodeRecord(const uint8_t* indexRecord, const uint8_t* data, uint32_t dataSize);

} // namespace tables
