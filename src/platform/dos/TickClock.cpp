/*
 * Gives the monotonic clock in milliseconds, cut to 32 bits, so the value wraps about every 49.7
 * days.
 */
#include <ctime>

#include "platform/DosServices.h"

namespace dos {

uint32_t tickMilliseconds() {
    struct timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

} // namespace dos
