/*
 * Renders the adapter's screen as text in one string: a header line, the characters, then the
 * attributes. Both blocks walk the same row-by-row cell array, so a cell's place in one matches
 * its place in the other.
 */
#include "platform/console/ScreenDump.h"

#include "platform/video/Codepage437.h"

namespace console {

std::string screenDump(const video::EmulatedAdapter& adapter, int number, bool last) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const int rows = adapter.shownRows();
    const int columns = video::EmulatedAdapter::Columns;
    std::string out = "--- screen " + std::to_string(number) + " rows " + std::to_string(rows) + " cursor ";
    out += adapter.cursorHidden() ? "off"
                                  : std::to_string(adapter.cursorRow()) + "," + std::to_string(adapter.cursorColumn());
    out += last ? " end ---\n" : " ---\n";
    const bios::TextCell* cells = adapter.cells();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) video::appendGlyph(out, cells[row * columns + column].character());
        out += '\n';
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Two hex digits for each cell, background and blink first: attribute 1Fh is written
            // "1F", and column 5 starts at digit 10 of its line.
            const uint8_t attribute = cells[row * columns + column].attribute();
            out += hex[attribute >> 4];
            out += hex[attribute & 0x0F];
        }
        out += '\n';
    }
    return out;
}

} // namespace console
