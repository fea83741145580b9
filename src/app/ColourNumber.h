#pragma once
#include <cstdint>

namespace app {

constexpr uint8_t NoColour = 255;

// The number (0 to 15) of a colour name, letter case ignored; NoColour for none.
uint8_t colourNumber(const char* name);

} // namespace app
