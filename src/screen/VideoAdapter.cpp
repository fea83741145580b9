// What the program knows of the display adapter: the active text mode, the
// tall EGA/VGA mode and a snapshot of the adapter's state.
#include "platform/VideoBios.h"
#include "screen/Screen.h"
#include "screen/ScreenShared.h"

namespace {

constexpr uint16_t RowsMinusOne = 0x84;
constexpr uint16_t EgaInformation = 0x87;
constexpr uint8_t CursorEmulationOff = 0x01;

bool answersAsVga() {
    bios::Registers r;
    r.ah = 0x1A;
    r.al = 0x00;
    bios::video(r);
    return r.al == 0x1A;
}

} // namespace

bool hasEgaOrBetter() {
    bios::Registers r;
    r.ah = 0x12;
    r.bl = 0x10;
    bios::video(r);
    return r.bl != 0x10;
}

uint8_t readVideoMode(int16_t* columns) {
    bios::Registers r;
    r.ah = 0x0F;
    bios::video(r);
    uint8_t mode = r.al;
    if (mode == 3 && hasEgaOrBetter() && bios::dataByte(RowsMinusOne) != 24) mode = TallTextMode;
    if (columns != nullptr) *columns = r.ah;
    return mode;
}

void setVideoMode(int mode) {
    if (mode == 3) {
        if (!answersAsVga())
            bios::setDataByte(EgaInformation, static_cast<uint8_t>(bios::dataByte(EgaInformation) & ~CursorEmulationOff));
        screenshared::setCursorShape(0x0607);
        bios::Registers r;
        r.ah = 0x00;
        r.al = 3;
        bios::video(r);
    } else if (mode == TallTextMode) {
        if (!hasEgaOrBetter()) return;
        bios::Registers font;
        font.ah = 0x11;
        font.al = 0x12;
        font.bl = 0;
        bios::video(font);
        bios::Registers printScreen;
        printScreen.ah = 0x12;
        printScreen.bl = 0x20;
        bios::video(printScreen);
        if (!answersAsVga()) {
            bios::setDataByte(EgaInformation, static_cast<uint8_t>(bios::dataByte(EgaInformation) | CursorEmulationOff));
            screenshared::setCursorShape(0x0600);
        }
    } else {
        bios::Registers r;
        r.ah = 0x00;
        r.al = static_cast<uint8_t>(mode);
        bios::video(r);
    }
}

void captureState(ScreenState& state) {
    int16_t columns = 0;
    uint8_t mode = readVideoMode(&columns);
    const auto rowsMinusOne = static_cast<int8_t>(bios::dataByte(RowsMinusOne));
    if (mode == 3 && rowsMinusOne > 24) mode = TallTextMode;
    state.rows = mode == TallTextMode ? static_cast<int16_t>(rowsMinusOne + 1) : int16_t{25};
    state.columns = columns;
    state.textBuffer = bios::textBuffer(mode == 7 ? 0xB000 : 0xB800);
    state.attribute = state.textBuffer != nullptr ? state.textBuffer[1] : 0;

    bios::Registers r;
    r.ah = 0x03;
    r.bh = 0;
    bios::video(r);
    state.cursorRow = r.dh;
    state.cursorColumn = r.dl;
    state.cursorShape = static_cast<uint16_t>(r.ch << 8 | r.cl);
    state.mode = mode;
}
