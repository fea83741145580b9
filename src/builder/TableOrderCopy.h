#pragma once
// The records' own pieces of a temporary file of the scan, put in the
// tables' order: DUPES.INO's identities and DUPES.LFN's names are copied so.
#include <cstdint>
#include <functional>

#include "builder/CompanionOrder.h"
#include "builder/RecordReferences.h"
#include "fileio/DiskFile.h"

namespace builder {

// Where the piece of the record of scan number n lies in the temporary file.
struct ScanPiece {
    uint32_t offset = 0;
    uint16_t size = 0;
};

enum class CopyFailure { None, Reading, Writing };

// For each of the count entries of table that is listed (not NotListed), in
// the table's order, its piece of from, appended to to.
CopyFailure copyInTableOrder(fileio::DiskFile& from, fileio::DiskFile& to, const RecordReference* table, uint32_t count,
                             const std::function<ScanPiece(RecordReference)>& pieceOf);

} // namespace builder
