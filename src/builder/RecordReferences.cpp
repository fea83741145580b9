/*
 * Numbers the records so that the sort can move 4-byte entries instead of whole records, and finds
 * an entry's name through its number.
 */
#include "builder/RecordReferences.h"

#include <cstring>

#include "tables/TableRecords.h"

namespace builder {

namespace {

// As long as the part of a record that compareNames reads.
constexpr uint8_t EmptyName[16] = {};
// compareNames loads two 8-byte words though only 13 bytes count, so a shorter record would be
// read past its end.
static_assert(sizeof tables::IndexRecord{}.name == namefield::Size && tables::IndexRecord::Size >= 16);

} // namespace

const uint8_t* referencedName(const uint8_t* records, RecordReference reference) {
    return reference == EndMarker ? EmptyName : records + static_cast<size_t>(reference) * tables::IndexRecord::Size;
}


int compareReferencedNames(const void* first, const void* second, const void* records) {
    RecordReference a;
    RecordReference b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    const auto* base = static_cast<const uint8_t*>(records);
    return compareNames(referencedName(base, a), referencedName(base, b));
}

void fillReferences(RecordReference* table, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) table[i] = i;
    // The table needs room for count + 1 entries: the sift compares entry count - 1 with this one.
    table[count] = EndMarker;
}

} // namespace builder
