/*
 * Shortens text from the front, counting bytes: at width 8, "C:\DIR\FILE.C" becomes "...ILE.C".
 */
#include "screen/PathEnd.h"

namespace screen {

namespace {
constexpr char Ellipsis[] = "...";
constexpr size_t EllipsisLength = sizeof Ellipsis - 1;
} // namespace

std::string fitPathEnd(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    // No room for text here: width 2 gives "..".
    if (width <= EllipsisLength) return std::string(Ellipsis, width);
    return Ellipsis + text.substr(text.size() - (width - EllipsisLength));
}

} // namespace screen
