#pragma once
// The reference table of the build: one 4-byte entry per IndexRecord of the
// record buffer, the record's number, and an end marker that names nothing.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

namespace builder {

using RecordReference = uint32_t;
constexpr RecordReference EndMarker = 0xFFFFFFFFu;
// An entry of a record the sift dropped: it names nothing either.
constexpr RecordReference NotListed = EndMarker;

// The name field of the record an entry refers to; the end marker's name is
// empty.
const uint8_t* referencedName(const uint8_t* records, RecordReference reference);
namespace namefield {

constexpr size_t Size = 13; // an IndexRecord's name field

// The top bit of every byte of word that is zero, nothing else.
inline uint64_t zeroBytes(uint64_t word) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

} // namespace namefield

// Name order from byte offset on (0 or 8), the bytes before it taken as
// equal and without a terminator: compareNames, or the rest of it after
// equal keys (below).
inline int compareNamesFrom(const uint8_t* first, const uint8_t* second, size_t offset) {
    // Eight bytes at a time. In each word only the name field's bytes count;
    // the comparison ends at the first byte that differs or, when an equal
    // terminator comes first, there.
    for (; offset < namefield::Size; offset += 8) {
        const size_t counted = namefield::Size - offset < 8 ? namefield::Size - offset : 8;
        const uint64_t field = ~0ull << (8 * (8 - counted));
        const uint64_t a = readBig64(first + offset);
        const uint64_t b = readBig64(second + offset);
        const uint64_t differ = (a ^ b) & field;
        const uint64_t ends = namefield::zeroBytes(a) & field;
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

// Name order: bytes compared unsigned up to and including the first
// terminator, so a name that is a prefix of another sorts first. Both point
// at 16 readable bytes (a record of the buffer or the end marker's name);
// only the 13 of the name field count. Inline: the sort calls it a few
// hundred thousand times a build.
inline int compareNames(const uint8_t* first, const uint8_t* second) { return compareNamesFrom(first, second, 0); }

namespace namefield {

// word with the bytes after its first zero byte, and those past counted
// bytes, cleared.
inline uint64_t throughTerminator(uint64_t word, int counted) {
    const uint64_t ends = zeroBytes(word);
    int kept = 8 * counted;
    if (ends != 0 && std::countl_zero(ends) + 8 < kept) kept = std::countl_zero(ends) + 8;
    return kept >= 64 ? word : word & ~(~0ull >> kept);
}

} // namespace namefield

// The first eight bytes of a name as one number, first byte most
// significant, the bytes after a terminator cleared: keys that differ order
// their names as compareNames does.
inline uint64_t nameKey(const uint8_t* name) { return namefield::throughTerminator(readBig64(name), 8); }

// The rest of the name field after a key without a terminator, the same way.
inline uint64_t nameKeyTail(const uint8_t* name) {
    return namefield::throughTerminator(readBig64(name + 8), static_cast<int>(namefield::Size) - 8);
}

// compareNames of two names from their keys: -1, 0 or 1, or
// NameKeysUndecided when both names run on past their first eight bytes
// alike (their tails, or compareNamesFrom offset 8, then decide).
constexpr int NameKeysUndecided = 2;
inline int compareNameKeys(uint64_t first, uint64_t second) {
    if (first != second) return first < second ? -1 : 1;
    return namefield::zeroBytes(first) != 0 ? 0 : NameKeysUndecided;
}

// The comparison for sortPointerTable: entries are RecordReferences, the
// context is the record buffer.
int compareReferencedNames(const void* first, const void* second, const void* records);
// Entries 0 to count - 1 refer to records 0 to count - 1; entry count is the
// end marker.
void fillReferences(RecordReference* table, uint32_t count);

} // namespace builder
