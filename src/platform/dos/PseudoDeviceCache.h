#pragma once
// Whether a device holds a pseudo file system, asked of the host once per
// device rather than once per directory, and again when the answer is older
// than a second (a device number can come back with another mount).
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

namespace dosfs {

class PseudoDeviceCache {
public:
    // Asked through an open directory of the device; nothing when statfs fails.
    std::optional<bool> isPseudo(dev_t device, int directoryFd);
    // Asked through a path on the device; false when statfs fails.
    bool isPseudo(dev_t device, const std::string& hostPath);
    void clear() { known_ = {}; }

private:
    using Clock = std::chrono::steady_clock;
    struct Known {
        dev_t device = 0;
        bool pseudo = false;
        Clock::time_point asked{};
    };
    const Known* find(dev_t device, Clock::time_point now) const;
    void remember(dev_t device, bool pseudo, Clock::time_point now);

    // A walk meets few file systems; the oldest answer makes room.
    std::array<Known, 8> known_{};
};

} // namespace dosfs
