/*
 * Turns a colour name into its number by searching a table in which an entry's position is its
 * number, so the order must stay.
 */
#include "app/ColourNumber.h"

#include <strings.h>

namespace app {

static const char* const colourNames[16] = {
    "BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE",
};

uint8_t colourNumber(const char* name) {
    for (uint8_t number = 0; number < 16; ++number)
        if (strcasecmp(name, colourNames[number]) == 0) return number;
    return NoColour;
}

} // namespace app
