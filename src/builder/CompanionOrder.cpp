#include "builder/CompanionOrder.h"

#include <algorithm>
#include <cstring>

#include "fileio/DiskFile.h"

namespace builder {

CompanionCopy copyInRowOrder(fileio::DiskFile& source, uint16_t recordSize, const uint32_t* slots, uint32_t count,
                             uint32_t rows, uint8_t* area, size_t areaSize, fileio::DiskFile& target) {
    // A piece of source read at once: whole records, at most 32 KB.
    constexpr size_t PieceSize = 32768;
    uint8_t piece[PieceSize];
    const uint32_t perPiece = static_cast<uint32_t>(PieceSize / recordSize);
    const uint32_t perPart = static_cast<uint32_t>(std::min<size_t>(areaSize / recordSize, rows));
    if (rows > 0 && perPart == 0) return CompanionCopy::TargetUnwritten;
    for (uint32_t first = 0; first < rows; first += perPart) {
        const uint32_t end = std::min(rows, first + perPart);
        if (source.seek(0) != 0) return CompanionCopy::SourceUnread;
        for (uint32_t n = 0; n < count;) {
            const uint32_t records = std::min(perPiece, count - n);
            const uint16_t bytes = static_cast<uint16_t>(records * recordSize);
            if (source.read(bytes, piece) != bytes) return CompanionCopy::SourceUnread;
            for (uint32_t r = 0; r < records; ++r, ++n) {
                const uint32_t slot = slots[n];
                if (slot >= first && slot < end)
                    std::memcpy(area + static_cast<size_t>(slot - first) * recordSize, piece + r * recordSize,
                                recordSize);
            }
        }
        const size_t partBytes = static_cast<size_t>(end - first) * recordSize;
        for (size_t written = 0; written < partBytes;) {
            const uint16_t bytes = static_cast<uint16_t>(std::min(partBytes - written, PieceSize));
            if (target.write(bytes, area + written) != bytes || target.hasWriteError())
                return CompanionCopy::TargetUnwritten;
            written += bytes;
        }
    }
    return CompanionCopy::Copied;
}

} // namespace builder
