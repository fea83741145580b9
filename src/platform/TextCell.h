#pragma once
// One character cell of the text buffer, or of a copy of it in memory: the
// character (code page 437) and its attribute, as the 16-bit value
// attribute * 256 + character. The terminal's drawing thread reads the
// adapter's cells while the program writes them, so every access is one
// relaxed atomic load or store of the whole cell: a cell is never seen half
// written, and costs no more than a plain 16-bit move.
#include <atomic>
#include <cstdint>

namespace bios {

constexpr uint16_t cellValue(uint8_t character, uint8_t attribute) {
    return static_cast<uint16_t>(attribute << 8 | character);
}

class TextCell {
public:
    // Trivial, so that an array of cells may live in memory that was
    // allocated as bytes (the screen's save areas).
    TextCell() = default;
    // A copy is a load and a store, never a plain copy of the value.
    TextCell(const TextCell&) = delete;
    TextCell& operator=(const TextCell&) = delete;

    uint16_t load() const { return std::atomic_ref<uint16_t>(value_).load(std::memory_order_relaxed); }
    void store(uint16_t value) { std::atomic_ref<uint16_t>(value_).store(value, std::memory_order_relaxed); }
    uint8_t character() const { return static_cast<uint8_t>(load()); }
    uint8_t attribute() const { return static_cast<uint8_t>(load() >> 8); }
    // The program is the only writer, so keeping the other half is no race.
    void setCharacter(uint8_t character) { store(cellValue(character, attribute())); }

private:
    alignas(std::atomic_ref<uint16_t>::required_alignment) mutable uint16_t value_;
};

static_assert(sizeof(TextCell) == 2);
static_assert(std::atomic_ref<uint16_t>::is_always_lock_free);

} // namespace bios
