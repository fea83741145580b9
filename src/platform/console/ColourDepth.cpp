/*
 * Picks the depth from an exact, case-sensitive COLORTERM match first, then the terminfo count:
 * 256 gives Xterm256, 88 or -1 Ecma16.
 */
#include "platform/console/ColourDepth.h"

#include <cstring>

namespace console {

ColourDepth colourDepthOf(int terminfoColours, const char* colorTerm) {
    if (colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0))
        return ColourDepth::TrueColour;
    return terminfoColours >= 256 ? ColourDepth::Xterm256 : ColourDepth::Ecma16;
}

} // namespace console
