#pragma once
// Where a window's title goes in its top border.
#include <cstddef>

namespace screen {

struct TitleLayout {
    int offset = 0; // column of the first cell, counted from the left border
    int shown = 0;  // characters of the title shown between the two spaces
    int cells = 0;  // cells written: a space, the title, a space; 0 for none
};

// For a title of titleLength characters in a window width columns wide: a
// title that fits with its spaces and the corners is centred, a longer one
// is cut to width - 5 characters and starts right of the corner.
TitleLayout titleLayout(size_t titleLength, int width);

} // namespace screen
