/*
 * Cuts a text into views of its own storage, so that storage must outlive the result.
 */
#include "screen/PrintLines.h"

namespace screen {

std::vector<std::string_view> printLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    // For "a\n" start is 2, the size, so no empty line follows.
    if (lines.empty() || start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace screen
