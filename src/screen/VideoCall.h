#pragma once
// INT 10h as the screen code calls it: the registers set in one expression,
// designated in their order (ah, al, bh, bl, ch, cl, dh, dl; the others 0),
// and the registers as the video BIOS leaves them.
#include "platform/VideoBios.h"

inline bios::Registers videoCall(bios::Registers registers) {
    bios::video(registers);
    return registers;
}
