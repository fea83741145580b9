#include "builder/RecordReferences.h"

#include <bit>
#include <cstring>

#include "builder/TableRecords.h"

namespace {

// As long as the part of a record that compareNames reads.
constexpr uint8_t EmptyName[16] = {};
constexpr size_t NameField = sizeof IndexRecord{}.name;
static_assert(NameField > 8 && NameField <= 16 && IndexRecord::Size >= 16);

// Eight bytes with the first one most significant, so that comparing two
// words compares their first differing bytes.
uint64_t wordAt(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// The top bit of every byte of word that is zero, nothing else.
uint64_t zeroBytes(uint64_t word) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

} // namespace

const uint8_t* referencedName(const uint8_t* records, RecordReference reference) {
    return reference == EndMarker ? EmptyName : records + static_cast<size_t>(reference) * IndexRecord::Size;
}

int compareNames(const uint8_t* first, const uint8_t* second) {
    // Eight bytes at a time: the sort spends most of its time here. In each
    // word only the name field's bytes count; the comparison ends at the
    // first byte that differs or, when an equal terminator comes first, there.
    for (size_t offset = 0; offset < NameField; offset += 8) {
        const size_t counted = NameField - offset < 8 ? NameField - offset : 8;
        const uint64_t field = ~0ull << (8 * (8 - counted));
        const uint64_t a = wordAt(first + offset);
        const uint64_t b = wordAt(second + offset);
        const uint64_t differ = (a ^ b) & field;
        const uint64_t ends = zeroBytes(a) & field;
        if (differ == 0) {
            if (ends != 0) return 0;
            continue;
        }
        // Byte positions: a terminator before the first difference ends it equal.
        if (ends != 0 && std::countl_zero(ends) / 8 < std::countl_zero(differ) / 8) return 0;
        return a < b ? -1 : 1;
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

void fillReferences(RecordReference* table, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) table[i] = i;
    table[count] = EndMarker;
}
