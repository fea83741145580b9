#pragma once
// The companion files of DUPES.IDX (DUPES.INO's identities, DUPES.LFN's real
// names) are written during the scan to temporary files in the order the
// scan found the files, one record each, and go out in the order of the
// index, listed rows only. Each is put in order by forward reads of its
// temporary file into memory the record buffer leaves once the index is
// written: no system call per record.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "builder/RecordReferences.h"

namespace fileio {
class DiskFile;
}

namespace tables {
class ForwardReader;
}

namespace builder {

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

// Where the record of scan number n lies in the source. The records lie in
// the order of their numbers.
struct ScanPiece {
    uint32_t offset = 0;
    uint16_t size = 0;
};

// The area holds, besides a part's records, the place of each of its rows.
constexpr size_t RowPlaceSize = sizeof(uint32_t);

enum class CompanionCopy { Copied, SourceUnread, TargetUnwritten };

// Copies the records of source (read through the readers it makes, each
// from the front) that are rows to a target, in row order:
// table gives the count record numbers in index order, NotListed where the
// entry is not a row, and slots the row of each record (slotsOfRows). Goes
// through area as many rows at a time as it holds with their places (it
// must hold the largest row so), with one forward read of source for each
// such part and one write of the part. A part is gathered apart from its
// write, so that it can be read while other tables are written.
class RowOrderCopy {
public:
    RowOrderCopy(std::function<tables::ForwardReader()> source, std::function<ScanPiece(RecordReference)> pieceOf,
                 const RecordReference* table, const uint32_t* slots, uint32_t count, uint8_t* area, size_t areaSize);

    // Reads the next part into the area: false once every row is out, or
    // when a part can't be gathered (outcome says why).
    bool gather();
    // The part gathered to target: false when it can't be written.
    bool write(fileio::DiskFile& target);
    // After gather returned false: Copied, or why not.
    CompanionCopy outcome() const { return outcome_; }

private:
    std::function<tables::ForwardReader()> source_;
    std::function<ScanPiece(RecordReference)> pieceOf_;
    const RecordReference* table_;
    const uint32_t* slots_;
    uint32_t count_;
    uint8_t* area_;
    size_t areaSize_;
    uint32_t entry_ = 0; // of table: where the next part begins
    uint32_t first_ = 0; // the next part's first row
    uint8_t* records_ = nullptr; // the gathered part's rows, bytes_ long
    size_t bytes_ = 0;
    CompanionCopy outcome_ = CompanionCopy::Copied;
};

// The whole copy, each part written as soon as it is gathered.
CompanionCopy copyInRowOrder(const std::function<tables::ForwardReader()>& source,
                             const std::function<ScanPiece(RecordReference)>& pieceOf,
                             const RecordReference* table, const uint32_t* slots, uint32_t count, uint8_t* area,
                             size_t areaSize, fileio::DiskFile& target);

} // namespace builder
