#pragma once
// The screen data that all Screen objects share: one copy for the program,
// set up by the owner (the first Screen constructed) and freed with it.
#include <cstddef>
#include <cstdint>

#include "screen/Screen.h"

namespace screen {

namespace screenshared {

// Every text buffer the adapter offers is 32 KB; no write goes past it.
constexpr size_t TextBufferBytes = 0x8000;
constexpr int TextBufferCells = static_cast<int>(TextBufferBytes / 2);
// The scratch buffer formatted output is written into before it goes on the screen.
constexpr size_t FormatBufferSize = 512; // characters, the terminating zero included
constexpr int CellBufferCells = 256;

struct SharedScreen {
    const Screen* owner = nullptr;
    ScreenState start;   // textBuffer null: not captured yet
    ScreenState current;
    bios::TextCell* savedScreen = nullptr;
    int savedCellCount = 0;
    DesktopPattern* desktopPattern = nullptr;
    char* formatBuffer = nullptr;         // FormatBufferSize characters
    bios::TextCell* cellBuffer = nullptr; // CellBufferCells cells
};

SharedScreen& shared();

// Cells from address to the end of the current text buffer, or -1 when the
// address does not lie in it.
int cellsLeftInTextBuffer(const bios::TextCell* address);

// The part of a run of cells on one screen row that lies on the screen:
// its first cell's address (null when none of it does) and its length.
struct Run {
    bios::TextCell* address = nullptr;
    int count = 0;
};
Run visibleRun(int row, int column, int count);

// A cell as a 16-bit value: attribute in the high byte, character in the low.
using bios::cellValue;

// INT 10h function 01h: start line in the high byte, end line in the low.
void setCursorShape(uint16_t shape);

} // namespace screenshared

} // namespace screen
