#pragma once
// The one display adapter of the emulated PC: its text buffer, cursor, mode,
// BIOS data bytes and the INT 10h services as its BIOS answers them. The
// terminal's drawing thread reads the cells, the cursor and the rows while
// the program changes them: those are atomic, each read on its own (a frame
// drawn in the middle of a change is put right by the next one).
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/VideoBios.h"

namespace video {

enum class AdapterKind { Vga, Ega, Cga, Mda };

class EmulatedAdapter {
public:
    static constexpr size_t BufferBytes = 32 * 1024;
    static constexpr size_t BufferCells = BufferBytes / 2;
    static constexpr int Columns = 80;

    EmulatedAdapter() { reset(AdapterKind::Vga, 25); }

    // The start state: blank cells in 07h, cursor at the top left in its
    // default shape, mode 3 (7 on MDA) with the given rows.
    void reset(AdapterKind kind, int rows);
    void video(bios::Registers& registers);

    bios::TextCell* textBuffer(uint16_t segment);
    const bios::TextCell* cells() const { return buffer_; }
    uint8_t dataByte(uint16_t offset) const;
    void setDataByte(uint16_t offset, uint8_t value);

    AdapterKind kind() const { return kind_; }
    uint8_t mode() const { return mode_; }
    // Rows as the program sees them: BIOS byte 84h + 1 in a tall colour text
    // mode, 25 otherwise.
    int shownRows() const;
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    uint16_t cursorShape() const { return cursorShape_; }
    bool cursorHidden() const { return (cursorShape() & 0x2000) != 0; }

private:
    bool egaOrBetter() const { return kind_ == AdapterKind::Vga || kind_ == AdapterKind::Ega; }
    uint16_t defaultShape() const { return mode_ == 7 ? 0x0B0C : 0x0607; }
    void setMode(uint8_t requested);
    void setRows(int rows);
    void clearBuffer();
    void blank(int top, int left, int bottom, int right, uint8_t attribute);
    void scroll(const bios::Registers& registers, bool up);
    void teletype(uint8_t character);
    void putCell(int row, int column, uint8_t character, uint8_t attribute);

    bios::TextCell& cellAt(int row, int column) {
        return buffer_[static_cast<size_t>(row) * Columns + static_cast<size_t>(column)];
    }

    AdapterKind kind_ = AdapterKind::Vga;
    std::atomic<uint8_t> mode_ = 3;
    int rows_ = 25;
    std::atomic<int> cursorRow_ = 0;
    std::atomic<int> cursorColumn_ = 0;
    std::atomic<uint16_t> cursorShape_ = 0x0607;
    bios::TextCell buffer_[BufferCells];
    std::atomic<uint8_t> data_[256] = {};
};

// The adapter behind bios::video, bios::textBuffer and the data bytes.
EmulatedAdapter& adapter();

} // namespace video
