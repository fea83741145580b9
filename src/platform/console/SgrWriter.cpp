#include "platform/console/SgrWriter.h"

#include <algorithm>

#include "platform/video/Codepage437.h"

namespace console {

namespace {
// The adapter's colour order (blue, green, cyan, red, ...) in ECMA-48's.
constexpr int ecmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int Columns = video::EmulatedAdapter::Columns;
} // namespace

std::string SgrWriter::attributeSequence(uint8_t attribute) {
    int foreground = attribute & 0x0F;
    std::string out = "\x1b[0;";
    out += std::to_string(foreground < 8 ? 30 + ecmaColour[foreground] : 90 + ecmaColour[foreground - 8]);
    out += ';';
    out += std::to_string(40 + ecmaColour[attribute >> 4 & 7]);
    if (attribute & 0x80) out += ";5";
    return out + "m";
}

std::string SgrWriter::noticeFor(int rows) {
    return "TwinHunt needs a terminal of at least " + std::to_string(Columns) + " columns and " +
           std::to_string(rows) + " rows";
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
            out += "\x1b[0;7m" + noticeFor(rows).substr(0, static_cast<size_t>(std::max(0, terminalColumns - 1)));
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
                out += attributeSequence(cell[1]);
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
