#pragma once
// The companion files of DUPES.IDX (DUPES.INO, and any other with one record
// of a fixed size for each row) are written during the scan to temporary
// files in the order the scan found the files, one record each, and go out
// in the order of the index, listed rows only. Each is put in order by
// forward reads of its temporary file into memory the record buffer leaves
// once the index is written: no seek, no system call per record.
#include <cstddef>
#include <cstdint>

#include "builder/RecordReferences.h"

namespace fileio {
class DiskFile;
}

namespace builder {

constexpr uint32_t NotListed = 0xFFFFFFFFu;

// The row of DUPES.IDX of each scan record, slots[n] for record number n, or
// NotListed; table gives the record numbers in index order and listed(i)
// whether its i-th entry is a row. The number of rows.
template <class Listed>
uint32_t slotsOfRows(const RecordReference* table, uint32_t count, Listed listed, uint32_t* slots) {
    for (uint32_t n = 0; n < count; ++n) slots[n] = NotListed;
    uint32_t rows = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (listed(i)) slots[table[i]] = rows++;
    return rows;
}

enum class CompanionCopy { Copied, SourceUnread, TargetUnwritten };

// Copies the records of source (count of recordSize bytes, from its start)
// to target in the order of their slots, through area (room for at least
// one record): as many rows at a time as it holds, one forward read of
// source for each such part.
CompanionCopy copyInRowOrder(fileio::DiskFile& source, uint16_t recordSize, const uint32_t* slots, uint32_t count,
                             uint32_t rows, uint8_t* area, size_t areaSize, fileio::DiskFile& target);

} // namespace builder
