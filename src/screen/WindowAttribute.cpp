#include "screen/TextWindow.h"

namespace screen {

// Yellow on blue until the settings give the window colours.
uint8_t windowAttribute = 0x1E;

void setWindowAttribute(uint8_t attribute) { windowAttribute = attribute; }

} // namespace screen
