#include "builder/RecordReferences.h"

#include <cstring>

#include "builder/TableRecords.h"

namespace {

constexpr uint8_t EmptyName[1] = {0};
constexpr size_t NameField = sizeof IndexRecord{}.name;

} // namespace

const uint8_t* referencedName(const uint8_t* records, RecordReference reference) {
    return reference == EndMarker ? EmptyName : records + static_cast<size_t>(reference) * IndexRecord::Size;
}

int compareNames(const uint8_t* first, const uint8_t* second) {
    // The end marker's name is a single byte; the terminator ends every
    // comparison before reading past it.
    for (size_t k = 0; k < NameField; ++k) {
        if (first[k] != second[k]) return first[k] < second[k] ? -1 : 1;
        if (first[k] == 0) return 0;
    }
    return 0;
}

int compareReferencedNames(const void* first, const void* second, const void* records) {
    RecordReference a;
    RecordReference b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    const auto* base = static_cast<const uint8_t*>(records);
    return compareNames(referencedName(base, a), referencedName(base, b));
}

void fillReferences(RecordReference* table, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) table[i] = i;
    table[count] = EndMarker;
}
