/*
 * Finds the nearest table entry by trying all 240 candidates, the cube first and then the greys.
 */
#include "platform/console/Xterm256Colour.h"

namespace console {

namespace {
constexpr int cubeLevel[6] = {0, 95, 135, 175, 215, 255};

int squared(int difference) { return difference * difference; }
} // namespace

int nearestXterm256(uint8_t red, uint8_t green, uint8_t blue) {
    int best = 16, bestDistance = -1;
    auto consider = [&](int entry, int r, int g, int b) {
        const int distance = squared(red - r) + squared(green - g) + squared(blue - b);
        // Strictly nearer, so the earlier entry wins a tie: 4,4,4 is as far from 16 (black) as
        // from 232 (8,8,8) and gives 16.
        if (bestDistance < 0 || distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    };
    for (int entry = 16; entry < 232; ++entry) {
        const int cube = entry - 16;
        // Red changes slowest: entry 110 is cube 94, digits 2, 3, 4, so 135, 175, 215.
        consider(entry, cubeLevel[cube / 36], cubeLevel[cube / 6 % 6], cubeLevel[cube % 6]);
    }
    for (int entry = 232; entry < 256; ++entry) {
        const int grey = 8 + 10 * (entry - 232);
        consider(entry, grey, grey, grey);
    }
    return best;
}

} // namespace console
