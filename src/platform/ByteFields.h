#pragma once
// Fields of DOS records and areas, little-endian, read and written byte by
// byte whatever the host's order. Written out so that the compiler makes one
// load or store of each.
#include <bit>
#include <cstdint>
#include <cstring>

inline uint16_t readLittle16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

inline uint32_t readLittle32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

inline void writeLittle16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

inline void writeLittle32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

inline uint64_t readLittle64(const uint8_t* at) {
    return static_cast<uint64_t>(readLittle32(at)) | static_cast<uint64_t>(readLittle32(at + 4)) << 32;
}

inline void writeLittle64(uint8_t* at, uint64_t value) {
    writeLittle32(at, static_cast<uint32_t>(value));
    writeLittle32(at + 4, static_cast<uint32_t>(value >> 32));
}

// Eight bytes with the first one most significant, so that comparing two
// such words compares their first differing bytes.
inline uint64_t readBig64(const void* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}
