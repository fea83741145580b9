/*
 * Draws the adapter's screen on a terminal by sending only what changed. update copies the cells
 * and cursor into frame_, compares them with shown_, the cells as last sent, and returns the
 * escape sequences and glyphs for the difference. row_, column_ and pen_ follow the terminal's
 * cursor position and current attribute, with -1 for unknown, so that needless sequences are left
 * out. They hold true only if the returned text reaches the terminal whole and in order.
 */
#include "platform/console/SgrWriter.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/console/Xterm256Colour.h"
#include "platform/video/Codepage437.h"

namespace console {

namespace {
// The adapter's colour order (blue, green, cyan, red, ...) in ECMA-48's.
constexpr int ecmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The VGA's 16 colours, red, green, blue, in the adapter's order.
constexpr uint8_t vgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
constexpr int Columns = video::EmulatedAdapter::Columns;

// The tail of a direct colour sequence, to follow "38;" or "48;": colour 6 gives "2;170;85;0".
std::string rgb(int colour) {
    const uint8_t* c = vgaPalette[colour];
    return "2;" + std::to_string(c[0]) + ";" + std::to_string(c[1]) + ";" + std::to_string(c[2]);
}

// The 256-colour entry that stands for each VGA colour.
std::string tableEntry(int colour) {
    // Worked out on the first call and kept, as the palette doesn't change.
    static const std::array<int, 16> entries = [] {
        std::array<int, 16> nearest{};
        for (int c = 0; c < 16; ++c) nearest[c] = nearestXterm256(vgaPalette[c][0], vgaPalette[c][1], vgaPalette[c][2]);
        return nearest;
    }();
    return "5;" + std::to_string(entries[colour]);
}
} // namespace

// Bits 0-3 are the foreground, bits 4-6 the background and bit 7 blinking. The leading 0 resets
// the terminal's attributes, so blinking from an earlier cell ends without a sequence of its own.
std::string SgrWriter::attributeSequence(uint8_t attribute, ColourDepth depth) {
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4 & 7;
    std::string out = "\x1b[0;";
    if (depth == ColourDepth::TrueColour) {
        out += "38;" + rgb(foreground) + ";48;" + rgb(background);
    } else if (depth == ColourDepth::Xterm256) {
        out += "38;" + tableEntry(foreground) + ";48;" + tableEntry(background);
    } else {
        // Attribute 1Eh has foreground 14 and background 1, which gives 90 + 3 and 40 + 4:
        // "0;93;44".
        out += std::to_string(foreground < 8 ? 30 + ecmaColour[foreground] : 90 + ecmaColour[foreground - 8]);
        out += ';';
        out += std::to_string(40 + ecmaColour[background]);
    }
    if (attribute & 0x80) out += ";5";
    return out + "m";
}

// Tries the wordings from longest to shortest and takes the first that fits. If none does, the
// shortest is cut to width, and a negative width gives an empty text.
std::string SgrWriter::noticeFor(int rows, int width) {
    const std::string columns = std::to_string(Columns), lines = std::to_string(rows);
    const std::string wordings[] = {
        "TwinHunt needs a terminal of at least " + columns + " columns and " + lines + " rows",
        "TwinHunt needs at least " + columns + " columns and " + lines + " rows",
        "TwinHunt needs " + columns + " columns, " + lines + " rows",
        "TwinHunt needs " + columns + "x" + lines,
        "Needs " + columns + "x" + lines,
        columns + "x" + lines,
    };
    for (const std::string& wording : wordings)
        if (static_cast<int>(wording.size()) <= width) return wording;
    return wordings[std::size(wordings) - 1].substr(0, static_cast<size_t>(std::max(0, width)));
}

void SgrWriter::moveTo(std::string& out, int row, int column) {
    // After a glyph is sent, column_ has moved on with the terminal's cursor, so a run of changed
    // cells in one row needs a single positioning.
    if (row == row_ && column == column_) return;
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    row_ = row;
    column_ = column;
}

void SgrWriter::takeFrame(const video::EmulatedAdapter& adapter, int rows) {
    const bios::TextCell* cells = adapter.cells();
    frame_.resize(static_cast<size_t>(rows) * Columns);
    // One load takes character (low byte) and attribute (high byte) together, so the two belong to
    // the same moment.
    for (size_t i = 0; i < frame_.size(); ++i) frame_[i] = cells[i].load();
    cursorHidden_ = adapter.cursorHidden();
    cursorRow_ = adapter.cursorRow();
    cursorColumn_ = adapter.cursorColumn();
}

std::string SgrWriter::update(const video::EmulatedAdapter& adapter, int terminalRows, int terminalColumns) {
    // The program may be writing the screen meanwhile: each cell is read once,
    // and what is sent and remembered as shown is that one reading.
    const int rows = adapter.shownRows();
    takeFrame(adapter, rows);
    const bool tooSmall = terminalRows < rows || terminalColumns < Columns;
    // On a terminal that is too small the bottom line is kept for the notice: 50 rows on a
    // terminal of 24 leave 23 visible. The outer max covers a height of 0.
    const int visibleRows = std::max(0, tooSmall ? std::min(rows, terminalRows - 1) : rows);
    const int visibleColumns = std::min(Columns, terminalColumns);

    std::string out;
    // A change of either size makes the old picture useless, so the terminal is cleared and
    // everything visible is sent again.
    if (!valid_ || rows != screenRows_ || terminalRows != terminalRows_ || terminalColumns != terminalColumns_) {
        out += "\x1b[0m\x1b[2J";
        pen_ = -1;
        row_ = column_ = -1;
        shown_.resize(frame_.size());
        // Every cell differs from what an unknown screen shows.
        for (size_t i = 0; i < frame_.size(); ++i) shown_[i] = static_cast<uint16_t>(~frame_[i]);
        screenRows_ = rows;
        terminalRows_ = terminalRows;
        terminalColumns_ = terminalColumns;
        if (tooSmall && terminalRows > 0) {
            moveTo(out, terminalRows - 1, 0);
            // The last column stays empty: writing there may scroll the terminal.
            out += "\x1b[0;7m" + noticeFor(rows, terminalColumns - 1);
            // The notice was sent in reverse video, and its length isn't tracked, so both
            // attribute and position are unknown afterwards.
            pen_ = -1;
            row_ = column_ = -1;
        }
        valid_ = true;
    }

    for (int row = 0; row < visibleRows; ++row) {
        for (int column = 0; column < visibleColumns; ++column) {
            const size_t at = static_cast<size_t>(row * Columns + column);
            const uint16_t value = frame_[at];
            // With nothing changed, no cell gets past this test and the result can be an empty
            // string.
            if (shown_[at] == value) continue;
            shown_[at] = value;
            const auto character = static_cast<uint8_t>(value);
            const auto attribute = static_cast<uint8_t>(value >> 8);
            moveTo(out, row, column);
            if (pen_ != attribute) {
                out += attributeSequence(attribute, depth_);
                pen_ = attribute;
            }
            video::appendGlyph(out, character);
            // At the right edge the terminal's cursor waits to wrap: position it anew.
            if (++column_ >= terminalColumns) row_ = column_ = -1;
        }
    }

    // A cursor outside the visible part is hidden, as moving to it would put it on the wrong cell
    // or on the notice.
    const bool cursorVisible = !cursorHidden_ && cursorRow_ < visibleRows && cursorColumn_ < visibleColumns;
    if (cursorVisible) {
        // Painting has left the terminal's cursor behind the last cell sent, so it is put back in
        // place after the loop.
        moveTo(out, cursorRow_, cursorColumn_);
        if (!cursorVisible_) out += "\x1b[?25h";
    } else if (cursorVisible_) {
        out += "\x1b[?25l";
    }
    cursorVisible_ = cursorVisible;
    return out;
}

} // namespace console
