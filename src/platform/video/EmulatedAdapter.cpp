/*
 * Answers INT 10h calls against a buffer of cells held in memory. The dispatcher selects a service
 * by AH and hands results back in the same registers, while mode, cursor, row count and data bytes
 * carry over to later calls. Teletype output and both scroll services share one scroll routine.
 * The row count limits cursor placement and scrolling; on EGA and VGA it is also written to a BIOS
 * data byte.
 */
#include "platform/video/EmulatedAdapter.h"

#include <algorithm>
#include <iterator>

namespace video {

namespace {
constexpr uint8_t Blank = 0x20;
constexpr uint8_t PlainAttribute = 0x07;
constexpr uint16_t ColourSegment = 0xB800;
constexpr uint16_t MonoSegment = 0xB000;
// Holds the number of rows minus one: 24 for 25 rows, 49 for 50.
constexpr uint16_t RowsByte = 0x84;
constexpr uint8_t NoExtraFunction = 0x10;
} // namespace

// kind_ and mode_ are set first because setRows depends on the kind and defaultShape on the mode.
void EmulatedAdapter::reset(AdapterKind kind, int rows) {
    kind_ = kind;
    mode_ = kind == AdapterKind::Mda ? 7 : 3;
    for (auto& byte : data_) byte = 0;
    setRows(rows);
    clearBuffer();
    cursorRow_ = 0;
    cursorColumn_ = 0;
    cursorShape_ = defaultShape();
}

void EmulatedAdapter::clearBuffer() {
    for (bios::TextCell& cell : buffer_) cell.store(bios::cellValue(Blank, PlainAttribute));
}

void EmulatedAdapter::setRows(int rows) {
    rows_ = rows;
    // On CGA and MDA the byte is left alone; after a reset it is 0 there, which shownRows reports
    // as 25 rows.
    if (egaOrBetter()) data_[RowsByte] = static_cast<uint8_t>(rows - 1);
}

int EmulatedAdapter::shownRows() const {
    // Read as signed, so a program that stores 80h or more gets a negative value and thus 25 rows.
    int last = static_cast<int8_t>(data_[RowsByte]);
    return mode_ != 7 && last > 24 ? last + 1 : 25;
}

// Only the segment of the current mode yields the buffer: B000h in mode 7, B800h in the others.
// Any other segment gives nullptr.
bios::TextCell* EmulatedAdapter::textBuffer(uint16_t segment) {
    return segment == (mode_ == 7 ? MonoSegment : ColourSegment) ? buffer_ : nullptr;
}

uint8_t EmulatedAdapter::dataByte(uint16_t offset) const { return offset < std::size(data_) ? data_[offset].load() : 0; }

void EmulatedAdapter::setDataByte(uint16_t offset, uint8_t value) {
    if (offset < std::size(data_)) data_[offset] = value;
}

void EmulatedAdapter::setMode(uint8_t requested) {
    // Only the 80-column text modes exist here: 2 and 3 in colour, 7 on MDA,
    // which knows no other mode. A mode the adapter can't show changes nothing.
    uint8_t mode = requested & 0x7F;
    if (kind_ == AdapterKind::Mda) mode = 7;
    else if (mode != 2 && mode != 3) return;
    mode_ = mode;
    // Takes back the 43 or 50 rows that loading the 8x8 set may have left.
    setRows(25);
    // Bit 7 of the requested mode asks for the cells to be kept: 83h sets mode 3 without clearing.
    if (!(requested & 0x80)) clearBuffer();
    cursorRow_ = 0;
    cursorColumn_ = 0;
    cursorShape_ = defaultShape();
}

void EmulatedAdapter::putCell(int row, int column, uint8_t character, uint8_t attribute) {
    cellAt(row, column).store(bios::cellValue(character, attribute));
}

void EmulatedAdapter::blank(int top, int left, int bottom, int right, uint8_t attribute) {
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) putCell(row, column, Blank, attribute);
}

void EmulatedAdapter::scroll(const bios::Registers& r, bool up) {
    int top = r.ch, left = r.cl;
    // Clipping to the screen keeps a window such as 0 to 255 inside the rows and columns in use.
    int bottom = std::min<int>(r.dh, rows_ - 1), right = std::min<int>(r.dl, Columns - 1);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    // AL of 0, or more lines than the window has, blanks the whole window: the copy loop then
    // makes no pass.
    int lines = r.al == 0 || r.al > height ? height : r.al;
    auto moveRow = [&](int to, int from) {
        for (int column = left; column <= right; ++column) cellAt(to, column).store(cellAt(from, column).load());
    };
    if (up) {
        // Runs from the top down so that each row is read before it is overwritten; scrolling down
        // needs the reverse order. With rows 0 to 24 and one line, rows 1 to 24 move to 0 to 23
        // and row 24 is blanked.
        for (int row = top; row + lines <= bottom; ++row) moveRow(row, row + lines);
        blank(bottom - lines + 1, left, bottom, right, r.bh);
    } else {
        for (int row = bottom; row - lines >= top; --row) moveRow(row, row - lines);
        blank(top, left, top + lines - 1, right, r.bh);
    }
}

void EmulatedAdapter::teletype(uint8_t character) {
    switch (character) {
    case 7: return;
    case 8: if (cursorColumn_ > 0) --cursorColumn_; return;
    case 13: cursorColumn_ = 0; return;
    // A line feed keeps the column; only a carriage return or a wrap goes back to column 0.
    case 10: ++cursorRow_; break;
    default:
        cellAt(cursorRow_, cursorColumn_).setCharacter(character);
        if (++cursorColumn_ == Columns) {
            cursorColumn_ = 0;
            ++cursorRow_;
        }
    }
    if (cursorRow_ >= rows_) {
        // The new bottom line takes the attribute under the cursor, as the BIOS does.
        cursorRow_ = rows_ - 1;
        bios::Registers scrollUp;
        scrollUp.al = 1;
        // Read after the cursor has moved: following a wrap this is the cell in column 0 of the
        // bottom row.
        scrollUp.bh = cellAt(cursorRow_, cursorColumn_).attribute();
        scrollUp.dh = static_cast<uint8_t>(rows_ - 1);
        scrollUp.dl = Columns - 1;
        scroll(scrollUp, true);
    }
}

// Functions not handled here leave the registers as they came, which is how a caller notices that
// a service is absent.
void EmulatedAdapter::video(bios::Registers& r) {
    switch (r.ah) {
    case 0x00: setMode(r.al); break;
    case 0x01: cursorShape_ = static_cast<uint16_t>(r.ch << 8 | r.cl); break;
    case 0x02:
        cursorRow_ = std::min<int>(r.dh, rows_ - 1);
        cursorColumn_ = std::min<int>(r.dl, Columns - 1);
        break;
    case 0x03:
        r.dh = static_cast<uint8_t>(cursorRow_);
        r.dl = static_cast<uint8_t>(cursorColumn_);
        r.ch = static_cast<uint8_t>(cursorShape_ >> 8);
        r.cl = static_cast<uint8_t>(cursorShape_);
        break;
    case 0x06: scroll(r, true); break;
    case 0x07: scroll(r, false); break;
    case 0x0E: teletype(r.al); break;
    case 0x0F:
        r.al = mode_;
        r.ah = Columns;
        r.bh = 0;
        break;
    case 0x11:
        // Loading the 8x8 set recalculates the rows; the cells stay.
        if (r.al == 0x12 && egaOrBetter()) setRows(kind_ == AdapterKind::Vga ? 50 : 43);
        break;
    case 0x12:
        // On CGA and MDA, BL comes back still 10h, telling the caller that there is no EGA BIOS.
        if (r.bl == NoExtraFunction && egaOrBetter()) {
            r.bh = 0; // colour monitor
            r.bl = 3; // 256 KB
            r.ch = 0;
            r.cl = 9;
        }
        break;
    case 0x1A:
        if (r.al == 0x00 && kind_ == AdapterKind::Vga) {
            // AL returned as 1Ah is the sign that the call is supported; on the other adapters it
            // stays 0.
            r.al = 0x1A;
            r.bl = 0x08; // VGA with analogue colour display
            r.bh = 0;
        }
        break;
    default: break;
    }
}

} // namespace video
