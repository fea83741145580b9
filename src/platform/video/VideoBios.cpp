/*
 * Connects the free functions in bios to the one shared adapter, so that callers need not know its
 * class.
 */
#include "platform/VideoBios.h"

#include "platform/video/EmulatedAdapter.h"

namespace video {

EmulatedAdapter& adapter() {
    // Built on the first call, which C++ guarantees happens once even with several threads; it
    // starts as a 25-row VGA.
    static EmulatedAdapter theAdapter;
    return theAdapter;
}

} // namespace video

namespace bios {

void video(Registers& registers) { video::adapter().video(registers); }
TextCell* textBuffer(uint16_t segment) { return video::adapter().textBuffer(segment); }
uint8_t dataByte(uint16_t offset) { return video::adapter().dataByte(offset); }
void setDataByte(uint16_t offset, uint8_t value) { video::adapter().setDataByte(offset, value); }

} // namespace bios
