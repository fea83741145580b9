#pragma once
// The one display adapter of the emulated PC: its text buffer, cursor, mode,
// BIOS data bytes and the INT 10h services as its BIOS answers them.
#include <cstddef>
#include <cstdint>

#include "platform/VideoBios.h"

namespace video {

enum class AdapterKind { Vga, Ega, Cga, Mda };

class EmulatedAdapter {
public:
    static constexpr size_t BufferBytes = 32 * 1024;
    static constexpr int Columns = 80;

    EmulatedAdapter() { reset(AdapterKind::Vga, 25); }

    // The start state: blank cells in 07h, cursor at the top left in its
    // default shape, mode 3 (7 on MDA) with the given rows.
    void reset(AdapterKind kind, int rows);
    void video(bios::Registers& registers);

    uint8_t* textBuffer(uint16_t segment);
    const uint8_t* cells() const { return buffer_; }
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
    bool cursorHidden() const { return (cursorShape_ & 0x2000) != 0; }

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

    AdapterKind kind_ = AdapterKind::Vga;
    uint8_t mode_ = 3;
    int rows_ = 25;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    uint16_t cursorShape_ = 0x0607;
    uint8_t buffer_[BufferBytes] = {};
    uint8_t data_[256] = {};
};

// The adapter behind bios::video, bios::textBuffer and the data bytes.
EmulatedAdapter& adapter();

} // namespace video
