// What the program knows of the display adapter: the active text mode, the
// tall EGA/VGA mode and a snapshot of the adapter's state.
#include "platform/VideoBios.h"
#include "screen/Screen.h"
#include "screen/ScreenShared.h"

namespace screen {

namespace {

// Offsets of bytes in the BIOS data area.
constexpr uint16_t RowsMinusOne = 0x84;
constexpr uint16_t EgaInformation = 0x87;
constexpr uint8_t CursorEmulationOff = 0x01;

// A BIOS that knows function 1Ah returns that number in AL; an older one does not.
bool answersAsVga() { return bios::videoCall({.ah = 0x1A, .al = 0x00}).al == 0x1A; }

} // namespace

// An adapter without this function leaves BL as it was passed, so an unchanged 0x10 means no EGA.
bool hasEgaOrBetter() { return bios::videoCall({.ah = 0x12, .bl = 0x10}).bl != 0x10; }

uint8_t readVideoMode(int16_t* columns) {
    const bios::Registers r = bios::videoCall({.ah = 0x0F});
    uint8_t mode = r.al;
    // The BIOS reports mode 3 whatever the font height, so the row count has to tell the tall mode
    // apart. The byte is consulted only when an EGA or better is there to maintain it.
    if (mode == 3 && hasEgaOrBetter() && bios::dataByte(RowsMinusOne) != 24) mode = TallTextMode;
    if (columns != nullptr) *columns = r.ah;
    return mode;
}

void setVideoMode(int mode) {
    if (mode == 3) {
        if (!answersAsVga())
            bios::setDataByte(EgaInformation, static_cast<uint8_t>(bios::dataByte(EgaInformation) & ~CursorEmulationOff));
        screenshared::setCursorShape(0x0607);
        bios::videoCall({.ah = 0x00, .al = 3});
    } else if (mode == TallTextMode) {
        // The tall mode is a font loaded over the mode in force; no mode is set here. Without an
        // EGA the call changes nothing.
        if (!hasEgaOrBetter()) return;
        bios::videoCall({.ah = 0x11, .al = 0x12, .bl = 0});  // the 8x8 font
        bios::videoCall({.ah = 0x12, .bl = 0x20});           // the print-screen routine for it
        if (!answersAsVga()) {
            // Emulation goes off before the shape is set, so that the BIOS does not rescale the
            // lines for the smaller font.
            bios::setDataByte(EgaInformation, static_cast<uint8_t>(bios::dataByte(EgaInformation) | CursorEmulationOff));
            screenshared::setCursorShape(0x0600);
        }
    } else {
        bios::videoCall({.ah = 0x00, .al = static_cast<uint8_t>(mode)});
    }
}

void captureState(ScreenState& state) {
    int16_t columns = 0;
    uint8_t mode = readVideoMode(&columns);
    const auto rowsMinusOne = static_cast<int8_t>(bios::dataByte(RowsMinusOne));
    if (mode == 3 && rowsMinusOne > 24) mode = TallTextMode;
    // A stored 49 gives 50 rows and 42 gives 43; other modes count as 25 rows.
    state.rows = mode == TallTextMode ? static_cast<int16_t>(rowsMinusOne + 1) : int16_t{25};
    state.columns = columns;
    state.textBuffer = bios::textBuffer(mode == 7 ? 0xB000 : 0xB800);
    // The attribute of the top left cell stands for the whole screen.
    state.attribute = state.textBuffer != nullptr ? state.textBuffer[0].attribute() : 0;

    const bios::Registers r = bios::videoCall({.ah = 0x03, .bh = 0});
    state.cursorRow = r.dh;
    state.cursorColumn = r.dl;
    state.cursorShape = static_cast<uint16_t>(r.ch << 8 | r.cl);
    state.mode = mode;
}

} // namespace screen
