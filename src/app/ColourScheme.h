#pragma once
// The screen's colours: one background and foreground pair for each part of
// the screen that has colours of its own.
#include <cstdint>

namespace app {

struct ColourPair {
    uint8_t background = 0; // colour numbers 0 to 15
    uint8_t foreground = 0;

    uint8_t attribute() const { return static_cast<uint8_t>(background << 4 | foreground); }
};

struct ColourScheme {
    ColourPair desktop;        // the backdrop
    ColourPair screen;         // frames, titles, banner and key rows
    ColourPair window;         // the inside of windows
    ColourPair listNormal;     // the list's rows
    ColourPair listCurrent;    // the row under the cursor
    ColourPair taggedNormal;
    ColourPair taggedCurrent;
    ColourPair deletedNormal;
    ColourPair deletedCurrent;
    ColourPair referenceNormal; // a file in a reference directory
    ColourPair referenceCurrent;
};

} // namespace app
