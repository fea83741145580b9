#pragma once
// DUPES.SET: the sets of identical contents found in the tables (F8 C),
// bound to the DUPES.IDX they describe. It starts with that file's device
// and inode (64 bits each) and its record count (32 bits), and is used only
// while they match; then, per record of DUPES.IDX in its order, a 32-bit set
// number (0 for none; numbered within each group in the order of the sets'
// first rows) and a byte, 1 when the record's group was compared. All
// little-endian. It is written whole beside its name and renamed in under
// the tables' lock; a commit of new tables removes it first.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/DosServices.h"

namespace tables {

inline constexpr char SetTableName[] = "DUPES.SET";

struct SetRecord {
    uint32_t set = 0;
    bool compared = false;
    bool operator==(const SetRecord&) const = default;
};

struct SetTableBinding {
    dos::EntryIdentity index; // of DUPES.IDX
    uint32_t records = 0;
};

constexpr size_t SetTableHeaderSize = 20;
constexpr size_t SetRecordSize = 5;

std::vector<uint8_t> encodeSetTable(const SetTableBinding& binding, const std::vector<SetRecord>& records);
// The records when bytes describe exactly the bound index; empty otherwise.
std::vector<SetRecord> decodeSetTable(const std::vector<uint8_t>& bytes, const SetTableBinding& binding);

// The binding of the DUPES.IDX beside the program; false when it has none.
bool indexBinding(const char* programPath, uint32_t records, SetTableBinding& binding);
// The sets beside the program for the index bound; empty when there are
// none for it.
std::vector<SetRecord> readSetTable(const char* programPath, const SetTableBinding& binding);
// Writes DUPES.SET for the index bound (the one the caller opened, with
// as many records); false when it could not be put in place, or that index
// is no longer the one beside the program (the old file, if any, then stays).
bool writeSetTable(const char* programPath, const SetTableBinding& binding, const std::vector<SetRecord>& records);

} // namespace tables
