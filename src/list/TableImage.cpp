/*
 * Holds the index, and on request the details, in two large memory blocks, and decodes a record
 * from them each time a row is asked for. loadIndex has to come first: it drops whatever was
 * loaded before, and its count decides which records row() will decode. store changes flag bytes
 * in the held index and writes back the blocks concerned, keeping the old bytes and the number of
 * blocks it reached; undo works from those two.
 */
#include "list/TableImage.h"

#include <algorithm>
#include <cstring>

#include "tables/ReferenceDirectories.h"
#include "tables/TableRecords.h"
#include "tables/TableRecord.h"
#include "platform/LargeMemory.h"

namespace list {

namespace {

constexpr uint32_t RecordSize = tables::IndexRecord::Size;
// Records a block: as many as one transfer of the file object can carry.
constexpr int32_t BlockRecords = 0xFFFF / RecordSize;
// Division rounds down, so a block holds whole records only and its byte count fits the 16-bit
// length of a transfer. A record of 100 bytes, for example, would give 655 records and 65,500
// bytes.
constexpr uint16_t BlockBytes = BlockRecords * RecordSize;

} // namespace

TableImage::~TableImage() { release(); }

// Data and whole sizes go with the index, but the references, sets and real names that were set
// stay in force for the next load.
void TableImage::release() {
    memory::releaseLarge(index_);
    memory::releaseLarge(data_);
    index_ = data_ = nullptr;
    count_ = 0;
    dataSize_ = 0;
    wholeSizes_.clear();
}

uint8_t* TableImage::recordAt(int32_t record) const { return index_ + static_cast<size_t>(record) * RecordSize; }

bool TableImage::loadIndex(tables::DupeTableSet& tables, int32_t records) {
    release();
    const uint32_t fileRecords = tables.indexBytes() / RecordSize;
    // A negative request counts as 0, and an incomplete record at the file's end was already
    // dropped by the division. Asked for 500 with 320 in the file, this gives 320.
    const int32_t count = records < 0 ? 0 : static_cast<uint32_t>(records) < fileRecords ? records
                                                                                           : static_cast<int32_t>(fileRecords);
    if (count == 0) return true;
    index_ = static_cast<uint8_t*>(memory::allocateLarge(static_cast<uint32_t>(count) * RecordSize));
    if (!index_ || !tables.readIndexFromStart(index_, static_cast<uint32_t>(count) * RecordSize)) {
        release();
        return false;
    }
    // Set only once the whole read succeeded, so row() can't decode a half-filled block.
    count_ = count;
    return true;
}

bool TableImage::loadData(tables::DupeTableSet& tables) {
    memory::releaseLarge(data_);
    // Pointer and size are cleared before the attempt, so after a failure row() decodes with no
    // data, while the index stays usable.
    data_ = nullptr;
    dataSize_ = 0;
    const uint32_t size = tables.dataBytes();
    if (size == 0) return true;
    data_ = static_cast<uint8_t*>(memory::allocateLarge(size));
    if (!data_ || !tables.readDataFromStart(data_, size)) {
        memory::releaseLarge(data_);
        data_ = nullptr;
        return false;
    }
    dataSize_ = size;
    return true;
}

tables::TableRecord TableImage::row(int32_t record) const {
    // One named result, built in place: a copy of it costs more than the decoding.
    const bool inside = record >= 0 && record < count_;
    tables::TableRecord row = inside ? tables::decodeRecord(recordAt(record), data_, dataSize_) : tables::TableRecord{};
    if (!inside) return row;
    if (realNames_) row.realName = realNames_->name(static_cast<uint32_t>(record));
    if (sets_ && static_cast<size_t>(record) < sets_->size()) row.set = (*sets_)[static_cast<size_t>(record)].set;
    if (!row.detailsKnown) return row;
    // The largest 32-bit size may stand for a bigger one. The search needs wholeSizes_ sorted by
    // record; the pair {at, 0} sorts before every other entry of that record, so lower_bound lands
    // on it if there is one. Without an entry the size stays as decoded.
    if (row.size == tables::InfoRecord::LargestSize) {
        const auto at = static_cast<uint32_t>(record);
        const auto whole = std::lower_bound(wholeSizes_.begin(), wholeSizes_.end(), std::pair<uint32_t, uint64_t>{at, 0});
        if (whole != wholeSizes_.end() && whole->first == at) row.size = whole->second;
    }
    row.reference = tables::liesInReference(row.directory, references_);
    return row;
}

// states needs an entry for each of the count_ records, as it is indexed unchecked.
bool TableImage::store(tables::DupeTableSet& tables, const std::vector<RowState>& states) {
    oldFlags_.assign(static_cast<size_t>(count_), 0);
    blocksTried_ = 0;
    for (int32_t first = 0; first < count_; first += BlockRecords) {
        const int32_t end = first + BlockRecords < count_ ? first + BlockRecords : count_;
        bool changed = false;
        for (int32_t i = first; i < end; ++i) {
            uint8_t& flag = recordAt(i)[tables::IndexRecord::FlagOffset];
            oldFlags_[static_cast<size_t>(i)] = flag;
            const RowState wanted = states[static_cast<size_t>(i)];
            // The decoded states are compared, not the bytes, so a flag byte that already means
            // the wanted state is left as it is and doesn't cause a write.
            if (storedRowState(flag) == wanted) continue;
            flag = wanted;
            changed = true;
        }
        // Counted before the write, so that undo also covers a block whose write failed part-way.
        blocksTried_ = first / BlockRecords + 1;
        if (!changed) continue;
        const auto bytes = static_cast<uint16_t>(static_cast<uint32_t>(end - first) * RecordSize);
        const uint32_t offset = static_cast<uint32_t>(first) * RecordSize;
        if (tables.writeIndexAt(offset, bytes, recordAt(first)) != bytes || tables.flushIndex() != 0) return false;
    }
    return true;
}

bool TableImage::undo(tables::DupeTableSet& tables) {
    // The last block may be short: with 100 records a block, 250 records and 3 blocks tried, this
    // is 250 and not 300.
    const int32_t tried = blocksTried_ * BlockRecords < count_ ? blocksTried_ * BlockRecords : count_;
    for (int32_t i = 0; i < tried; ++i) recordAt(i)[tables::IndexRecord::FlagOffset] = oldFlags_[static_cast<size_t>(i)];
    if (tried == 0) return true;
    const uint32_t bytes = static_cast<uint32_t>(tried) * RecordSize;
    for (uint32_t offset = 0; offset < bytes; offset += BlockBytes) {
        const uint32_t left = bytes - offset;
        const auto count = static_cast<uint16_t>(left < BlockBytes ? left : BlockBytes);
        // The result is not looked at here, because the comparison after reading back decides
        // whether the undo worked.
        tables.writeIndexAt(offset, count, index_ + offset);
    }
    tables.flushIndex();
    // Only what is on the disk now counts.
    std::vector<uint8_t> block(BlockBytes);
    for (uint32_t offset = 0; offset < bytes; offset += BlockBytes) {
        const uint32_t left = bytes - offset;
        const auto count = static_cast<uint16_t>(left < BlockBytes ? left : BlockBytes);
        if (tables.readIndexAt(offset, count, block.data()) != count || std::memcmp(block.data(), index_ + offset, count) != 0)
            return false;
    }
    return true;
}

} // namespace list
