#include "builder/CompanionOrder.h"

#include <algorithm>
#include <cstring>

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

CompanionCopy copyInRowOrder(const std::function<tables::ForwardReader()>& source,
                             const std::function<ScanPiece(RecordReference)>& pieceOf,
                             const RecordReference* table, const uint32_t* slots, uint32_t count, uint8_t* area,
                             size_t areaSize, fileio::DiskFile& target) {
    uint32_t entry = 0; // of table: where the next part begins
    uint32_t first = 0; // the part's first row
    for (;;) {
        // The part: rows as long as they fit with their places, which go
        // first; each place is where its row lies after them.
        uint32_t end = first;
        size_t bytes = 0;
        for (; entry < count; ++entry) {
            if (table[entry] == NotListed) continue;
            const uint16_t size = pieceOf(table[entry]).size;
            if ((end - first + 1) * RowPlaceSize + bytes + size > areaSize) break;
            const auto place = static_cast<uint32_t>(bytes);
            std::memcpy(area + static_cast<size_t>(end - first) * RowPlaceSize, &place, RowPlaceSize);
            bytes += size;
            ++end;
        }
        if (end == first) return entry == count ? CompanionCopy::Copied : CompanionCopy::TargetUnwritten;
        uint8_t* records = area + static_cast<size_t>(end - first) * RowPlaceSize;

        // A fresh reader each part: each pass starts again from the front.
        tables::ForwardReader reader = source();
        uint32_t left = end - first;
        for (uint32_t n = 0; left > 0 && n < count; ++n) {
            const uint32_t slot = slots[n];
            if (slot < first || slot >= end) continue;
            const ScanPiece piece = pieceOf(n);
            if (reader.readAt(piece.offset, piece.size, records + placeAt(area, slot - first)) != piece.size)
                return CompanionCopy::SourceUnread;
            --left;
        }

        for (size_t written = 0; written < bytes;) {
            const auto piece = static_cast<uint16_t>(std::min<size_t>(bytes - written, tables::ForwardReader::PieceSize));
            if (target.write(piece, records + written) != piece || target.hasWriteError())
                return CompanionCopy::TargetUnwritten;
            written += piece;
        }
        first = end;
    }
}

} // namespace builder
