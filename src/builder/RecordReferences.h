#pragma once
// The reference table of the build: one 4-byte entry per IndexRecord of the
// record buffer, the record's number, and an end marker that names nothing.
#include <cstdint>

using RecordReference = uint32_t;
constexpr RecordReference EndMarker = 0xFFFFFFFFu;

// The name field of the record an entry refers to; the end marker's name is
// empty.
const uint8_t* referencedName(const uint8_t* records, RecordReference reference);
// Name order: bytes compared unsigned up to and including the first
// terminator, so a name that is a prefix of another sorts first. Both point
// at 16 readable bytes (a record of the buffer or the end marker's name);
// only the 13 of the name field count.
int compareNames(const uint8_t* first, const uint8_t* second);
// The comparison for sortPointerTable: entries are RecordReferences, the
// context is the record buffer.
int compareReferencedNames(const void* first, const void* second, const void* records);
// Entries 0 to count - 1 refer to records 0 to count - 1; entry count is the
// end marker.
void fillReferences(RecordReference* table, uint32_t count);
