#include "screen/TitleLayout.h"

namespace screen {

TitleLayout titleLayout(size_t titleLength, int width) {
    if (titleLength + 4 <= static_cast<size_t>(width < 0 ? 0 : width)) {
        const int length = static_cast<int>(titleLength);
        return {(width - length - 2) / 2, length, length + 2};
    }
    // Too narrow to hold even one character between two spaces and corners.
    if (width < 5) return {};
    return {1, width - 5, width - 3};
}

} // namespace screen
