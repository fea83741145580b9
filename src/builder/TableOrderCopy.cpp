/*
 * Gathers scattered pieces of one file into another: the callback turns each listed reference into
 * an offset and size, the piece is read there and appended to the target, and the first failure
 * ends the copy.
 */
#include "builder/TableOrderCopy.h"

#include <vector>

namespace builder {

CopyFailure copyInTableOrder(fileio::DiskFile& from, fileio::DiskFile& to, const RecordReference* table, uint32_t count,
                             const std::function<ScanPiece(RecordReference)>& pieceOf) {
    std::vector<uint8_t> piece;
    for (uint32_t i = 0; i < count; ++i) {
        if (table[i] == NotListed) continue;
        const ScanPiece where = pieceOf(table[i]);
        piece.resize(where.size);
        if (from.readAt(where.offset, where.size, piece.data()) != where.size) return CopyFailure::Reading;
        // A full count may only mean the piece was gathered in memory; hasWriteError also catches
        // an earlier piece that failed on its way out.
        if (to.write(where.size, piece.data()) != where.size || to.hasWriteError()) return CopyFailure::Writing;
    }
    return CopyFailure::None;
}

} // namespace builder
