/*
 * Holds the one SharedScreen and the bounds checks for writes of cells. visibleRun asks
 * Screen::cellAddress for the first cell, cuts the run at the right edge of the screen and then at
 * the end of the text buffer.
 */
#include "screen/ScreenShared.h"

#include <algorithm>

#include "platform/VideoBios.h"

namespace screen {

namespace screenshared {

SharedScreen& shared() {
    static SharedScreen data;
    return data;
}

int cellsLeftInTextBuffer(const bios::TextCell* address) {
    const bios::TextCell* base = shared().current.textBuffer;
    if (base == nullptr || address == nullptr) return -1;
    // Compare as integers: the address may belong to another block entirely.
    const auto from = reinterpret_cast<uintptr_t>(base);
    const auto at = reinterpret_cast<uintptr_t>(address);
    // The address just past the last cell is accepted and gives 0, which is distinct from -1.
    if (at < from || at > from + TextBufferBytes) return -1;
    return static_cast<int>((from + TextBufferBytes - at) / sizeof(bios::TextCell));
}

void setCursorShape(uint16_t shape) {
    bios::videoCall({.ah = 0x01, .ch = static_cast<uint8_t>(shape >> 8), .cl = static_cast<uint8_t>(shape & 0xFF)});
}

Run visibleRun(int row, int column, int count) {
    const ScreenState& state = shared().current;
    if (count <= 0 || column >= state.columns) return {};
    bios::TextCell* address = Screen::cellAddress(row, column);
    if (address == nullptr) return {};
    // With 80 columns, a run of 10 at column 75 is cut to 5.
    const int onRow = std::min(count, state.columns - column);
    return {address, std::min(onRow, cellsLeftInTextBuffer(address))};
}

} // namespace screenshared

} // namespace screen
