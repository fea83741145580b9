// The output primitives: cursor, runs of cells and text written straight
// into the text buffer of the current screen state.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/VideoBios.h"
#include "screen/Screen.h"
#include "screen/ScreenShared.h"

namespace screen {

using screenshared::setCursorShape;
using screenshared::shared;

namespace {

constexpr uint16_t CursorOff = 0x2000;

} // namespace

bios::TextCell* Screen::placeCursor(int row, int column) {
    bios::videoCall({.ah = 0x02, .bh = 0, .dh = static_cast<uint8_t>(row), .dl = static_cast<uint8_t>(column)});

    ScreenState& state = shared().current;
    const long offset = static_cast<long>(row) * state.columns + column;
    // A position off the text buffer leaves nothing to write at.
    const bool inside = state.textBuffer != nullptr && row >= 0 && column >= 0 &&
                        offset < screenshared::TextBufferCells;
    state.writePosition = inside ? state.textBuffer + offset : nullptr;
    return state.writePosition;
}

void Screen::hideCursor() {
    const bios::Registers r = bios::videoCall({.ah = 0x03, .bh = 0});
    shared().current.cursorShape = static_cast<uint16_t>(r.ch << 8 | r.cl);
    setCursorShape(CursorOff);
}

void Screen::showCursor() { setCursorShape(shared().current.cursorShape); }

void Screen::fillCells(bios::TextCell* address, uint16_t cell, int count) {
    for (int i = 0; i < count; ++i) address[i].store(cell);
}

void Screen::copyCells(bios::TextCell* destination, const bios::TextCell* source, int count) {
    for (int i = 0; i < count; ++i) destination[i].store(source[i].load());
}

void Screen::clearRect(int top, int left, int bottom, int right, uint8_t attribute) {
    const ScreenState& state = shared().current;
    int width = right - left;
    if (left + width > state.columns) width = state.columns - left;
    const int end = std::min<int>(bottom, state.rows);
    const uint16_t blank = screenshared::cellValue(' ', attribute);
    if (top < end) {
        // Row end - 1 is never filled; row top always is.
        const int last = std::max(top, end - 2);
        for (int row = top; row <= last; ++row) {
            const auto run = screenshared::visibleRun(row, left, width);
            if (run.address != nullptr) fillCells(run.address, blank, run.count);
        }
    }
    placeCursor(top, left);
}

void Screen::putCells(const char* text, uint8_t attribute) {
    auto& data = shared();
    bios::TextCell* at = data.current.writePosition;
    if (data.cellBuffer == nullptr || at == nullptr) return;
    const int length = static_cast<int>(strnlen(text, screenshared::CellBufferCells));
    // Runs past the end of a row go on at the next row, but never past the
    // end of the text buffer.
    const int count = std::min(length, std::max(screenshared::cellsLeftInTextBuffer(at), 0));
    for (int i = 0; i < count; ++i) data.cellBuffer[i].store(screenshared::cellValue(static_cast<uint8_t>(text[i]), attribute));
    copyCells(at, data.cellBuffer, count);
    data.current.writePosition = at + count;
}

void Screen::printAtScreen(int row, int column, const char* format, ...) {
    char* buffer = shared().formatBuffer;
    if (buffer == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, screenshared::FormatBufferSize, format, arguments);
    va_end(arguments);
    placeCursor(row, column);
    putCells(buffer, shared().current.attribute);
}

} // namespace screen
