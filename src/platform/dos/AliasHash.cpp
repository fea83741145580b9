/*
 * Hashes a name to fixed-width text: the bytes are folded into 64 bits, mixed, then reduced to six
 * digits.
 */
#include "platform/dos/AliasHash.h"

#include <cstdint>

namespace dosfs {

std::string aliasHash(std::string_view bytes) {
    uint64_t x = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        x ^= c;
        x *= 0x100000001b3ull;
    }
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;

    constexpr uint64_t Range = 36ull * 36 * 36 * 36 * 36 * 36;
    uint64_t value = x % Range;
    static constexpr char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text(6, '0');
    // Filled from the right, so small values keep their leading zeros: 37 gives 000011.
    for (int i = 5; i >= 0; --i) {
        text[static_cast<size_t>(i)] = Digits[value % 36];
        value /= 36;
    }
    return text;
}

} // namespace dosfs
