/*
 * Puts records that lie in scan order into index order, one memory-sized part at a time. gather
 * chooses the rows that fit, fixes where each belongs, then fills those places in one forward pass
 * over the source; write sends them to the target. Both use the same area, so a part must be
 * written before the next gather overwrites it.
 */
#include "builder/CompanionOrder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fileio/DiskFile.h"
#include "tables/ForwardReader.h"

namespace builder {

namespace {

uint32_t placeAt(const uint8_t* places, uint32_t row) {
    uint32_t place;
    std::memcpy(&place, places + static_cast<size_t>(row) * RowPlaceSize, RowPlaceSize);
    return place;
}

} // namespace

// Only keeps the pointers, so slots may be filled at any time before the first gather.
RowOrderCopy::RowOrderCopy(std::function<tables::ForwardReader()> source,
                           std::function<ScanPiece(RecordReference)> pieceOf, const RecordReference* table,
                           const uint32_t* slots, uint32_t count, uint8_t* area, size_t areaSize)
    : source_(std::move(source)), pieceOf_(std::move(pieceOf)), table_(table), slots_(slots), count_(count), area_(area),
      areaSize_(areaSize) {}

bool RowOrderCopy::gather() {
    // The part: rows as long as they fit with their places, which go
    // first; each place is where its row lies after them.
    uint32_t end = first_;
    size_t bytes = 0;
    for (; entry_ < count_; ++entry_) {
        if (table_[entry_] == NotListed) continue;
        const uint16_t size = pieceOf_(table_[entry_]).size;
        // Counts this row's own place too. With 4096 bytes and rows of 20, each takes 24: 170 rows
        // need 4080, a 171st would need 4104 and begins the next part.
        if ((end - first_ + 1) * RowPlaceSize + bytes + size > areaSize_) break;
        const auto place = static_cast<uint32_t>(bytes);
        std::memcpy(area_ + static_cast<size_t>(end - first_) * RowPlaceSize, &place, RowPlaceSize);
        bytes += size;
        ++end;
    }
    // Nothing was taken: either the table is used up, or a single row is larger than the area.
    if (end == first_) {
        outcome_ = entry_ == count_ ? CompanionCopy::Copied : CompanionCopy::TargetUnwritten;
        return false;
    }
    records_ = area_ + static_cast<size_t>(end - first_) * RowPlaceSize;
    bytes_ = bytes;

    // A fresh reader each part: each pass starts again from the front.
    tables::ForwardReader reader = source_();
    uint32_t left = end - first_;
    // Going by scan number keeps the offsets rising for the forward reader; left ends the pass at
    // the part's last record.
    for (uint32_t n = 0; left > 0 && n < count_; ++n) {
        const uint32_t slot = slots_[n];
        if (slot < first_ || slot >= end) continue;
        const ScanPiece piece = pieceOf_(n);
        if (reader.readAt(piece.offset, piece.size, records_ + placeAt(area_, slot - first_)) != piece.size) {
            outcome_ = CompanionCopy::SourceUnread;
            return false;
        }
        --left;
    }
    first_ = end;
    return true;
}

bool RowOrderCopy::write(fileio::DiskFile& target) {
    for (size_t written = 0; written < bytes_;) {
        const auto piece = static_cast<uint16_t>(std::min<size_t>(bytes_ - written, tables::ForwardReader::PieceSize));
        if (target.write(piece, records_ + written) != piece || target.hasWriteError()) return false;
        written += piece;
    }
    return true;
}

CompanionCopy copyInRowOrder(const std::function<tables::ForwardReader()>& source,
                             const std::function<ScanPiece(RecordReference)>& pieceOf,
                             const RecordReference* table, const uint32_t* slots, uint32_t count, uint8_t* area,
                             size_t areaSize, fileio::DiskFile& target) {
    RowOrderCopy copy(source, pieceOf, table, slots, count, area, areaSize);
    // A false from gather means the end or a failure; outcome tells which.
    while (copy.gather())
        if (!copy.write(target)) return CompanionCopy::TargetUnwritten;
    return copy.outcome();
}

} // namespace builder
