#pragma once
// The emulated display adapter: the video BIOS (INT 10h), the BIOS data bytes
// of segment 40h and the text buffer that the program writes directly.
#include <cstdint>

#include "platform/TextCell.h"

namespace bios {

struct Registers {
    uint8_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
};

// INT 10h with the registers in and out, as a real BIOS of the emulated
// adapter answers (00h, 01h, 02h, 03h, 06h, 07h, 0Eh, 0Fh, 11h/12h, 12h/10h,
// 12h/20h, 1Ah/00h). 0Eh, teletype output, is what DOS writes standard
// output with while the program's screen is up.
void video(Registers& registers);

// The same for a caller that sets the registers in one expression,
// designated in their order (ah, al, bh, bl, ch, cl, dh, dl; the others 0):
// the registers as the BIOS leaves them.
inline Registers videoCall(Registers registers) {
    video(registers);
    return registers;
}

// The cells of the text buffer at a segment (B800h, or B000h on MDA): 32 KB,
// 16,384 cells. Null for any other segment.
TextCell* textBuffer(uint16_t segment);

// BIOS data area, segment 40h (84h rows minus 1, 87h EGA information).
uint8_t dataByte(uint16_t offset);
void setDataByte(uint16_t offset, uint8_t value);

} // namespace bios
