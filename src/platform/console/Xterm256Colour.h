#pragma once
// The xterm 256-colour table above its first 16 entries, which themes change:
// a 6x6x6 cube (16-231) and a ramp of 24 greys (232-255).
#include <cstdint>

namespace console {

// The entry from 16 to 255 nearest to a colour by the sum of the squared
// differences of red, green and blue; of equally near ones the lowest.
int nearestXterm256(uint8_t red, uint8_t green, uint8_t blue);

} // namespace console
