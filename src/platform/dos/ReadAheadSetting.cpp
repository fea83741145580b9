/*
 * Turns the setting's text into a thread count from 0 to the maximum; the affinity count is meant
 * as the processors argument that sets the default.
 */
#include "platform/dos/ReadAheadSetting.h"

#include <sched.h>

namespace dosfs {

std::string parseReadAheadSetting(const std::string& text, unsigned processors, unsigned& threads) {
    if (text.empty()) {
        threads = processors < MaxReadAheadThreads ? processors : MaxReadAheadThreads;
        return {};
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return "TWINHUNT_READAHEAD: '" + text + "' is not a whole number of threads";
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so value is at most 64 before the next multiplication and a
        // long run of digits can't overflow it: "640" stops at its third digit.
        if (value > MaxReadAheadThreads)
            return "TWINHUNT_READAHEAD: '" + text + "' is more than " + std::to_string(MaxReadAheadThreads) +
                   " threads";
    }
    // Written only once the whole text has passed; a complaint leaves the caller's threads as it
    // was.
    threads = value;
    return {};
}

unsigned affinityProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}

} // namespace dosfs
