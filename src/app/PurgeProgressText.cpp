/*
 * Centres a progress count, padded on both sides to cover an earlier one.
 */
#include "app/PurgeProgressText.h"

#include "config/ThousandsText.h"

namespace app {

std::string purgeProgressText(uint32_t done, uint32_t tagged, size_t width) {
    std::string text = config::withThousands(done) + " of " + config::withThousands(tagged);
    if (text.size() >= width) return text.substr(0, width);
    // "3 of 10" in 24 columns gets 8 spaces before and 9 after.
    const size_t before = (width - text.size()) / 2;
    return std::string(before, ' ') + text + std::string(width - text.size() - before, ' ');
}

} // namespace app
