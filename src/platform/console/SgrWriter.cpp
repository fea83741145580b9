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

std::string rgb(int colour) {
    const uint8_t* c = vgaPalette[colour];
    return "2;" + std::to_string(c[0]) + ";" + std::to_string(c[1]) + ";" + std::to_string(c[2]);
}

// The 256-colour entry that stands for each VGA colour.
std::string tableEntry(int colour) {
    static const std::array<int, 16> entries = [] {
        std::array<int, 16> nearest{};
        for (int c = 0; c < 16; ++c) nearest[c] = nearestXterm256(vgaPalette[c][0], vgaPalette[c][1], vgaPalette[c][2]);
        return nearest;
    }();
    return "5;" + std::to_string(entries[colour]);
}
} // namespace

std::string SgrWriter::attributeSequence(uint8_t attribute, ColourDepth depth) {
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4 & 7;
    std::string out = "\x1b[0;";
    if (depth == ColourDepth::TrueColour) {
        out += "38;" + rgb(foreground) + ";48;" + rgb(background);
    } else if (depth == ColourDepth::Xterm256) {
        out += "38;" + tableEntry(foreground) + ";48;" + tableEntry(background);
    } else {
        out += std::to_string(foreground < 8 ? 30 + ecmaColour[foreground] : 90 + ecmaColour[foreground - 8]);
        out += ';';
        out += std::to_string(40 + ecmaColour[background]);
    }
    if (attribute & 0x80) out += ";5";
    return out + "m";
}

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
    if (row == row_ && column == column_) return;
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    row_ = row;
    column_ = column;
}

std::string SgrWriter::update(const video::EmulatedAdapter& adapter, int terminalRows, int terminalColumns) {
    const int rows = adapter.shownRows();
    const bool tooSmall = terminalRows < rows || terminalColumns < Columns;
    const int visibleRows = std::max(0, tooSmall ? std::min(rows, terminalRows - 1) : rows);
    const int visibleColumns = std::min(Columns, terminalColumns);

    std::string out;
    if (!valid_ || rows != screenRows_ || terminalRows != terminalRows_ || terminalColumns != terminalColumns_) {
        out += "\x1b[0m\x1b[2J";
        pen_ = -1;
        row_ = column_ = -1;
        shown_.assign(static_cast<size_t>(rows) * Columns, 0);
        screenRows_ = rows;
        terminalRows_ = terminalRows;
        terminalColumns_ = terminalColumns;
        if (tooSmall && terminalRows > 0) {
            moveTo(out, terminalRows - 1, 0);
            // The last column stays empty: writing there may scroll the terminal.
            out += "\x1b[0;7m" + noticeFor(rows, terminalColumns - 1);
            pen_ = -1;
            row_ = column_ = -1;
        }
        // Every visible cell differs from what an unknown screen shows.
        for (int row = 0; row < visibleRows; ++row)
            for (int column = 0; column < visibleColumns; ++column) {
                const uint8_t* cell = adapter.cells() + (row * Columns + column) * 2;
                shown_[static_cast<size_t>(row * Columns + column)] = static_cast<uint16_t>(~(cell[1] << 8 | cell[0]));
            }
        valid_ = true;
    }

    for (int row = 0; row < visibleRows; ++row) {
        for (int column = 0; column < visibleColumns; ++column) {
            const uint8_t* cell = adapter.cells() + (row * Columns + column) * 2;
            uint16_t value = static_cast<uint16_t>(cell[1] << 8 | cell[0]);
            uint16_t& shown = shown_[static_cast<size_t>(row * Columns + column)];
            if (shown == value) continue;
            shown = value;
            moveTo(out, row, column);
            if (pen_ != cell[1]) {
                out += attributeSequence(cell[1], depth_);
                pen_ = cell[1];
            }
            video::appendGlyph(out, cell[0]);
            // At the right edge the terminal's cursor waits to wrap: position it anew.
            if (++column_ >= terminalColumns) row_ = column_ = -1;
        }
    }

    const bool cursorVisible = !adapter.cursorHidden() && adapter.cursorRow() < visibleRows &&
                               adapter.cursorColumn() < visibleColumns;
    if (cursorVisible) {
        moveTo(out, adapter.cursorRow(), adapter.cursorColumn());
        if (!cursorVisible_) out += "\x1b[?25h";
    } else if (cursorVisible_) {
        out += "\x1b[?25l";
    }
    cursorVisible_ = cursorVisible;
    return out;
}

} // namespace console
