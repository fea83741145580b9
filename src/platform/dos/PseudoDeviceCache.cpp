/*
 * Answers from a small table while an entry is under a second old, else asks the host and stores
 * the reply under the device number. Both lookups share the table, so an answer got through a
 * descriptor also serves a path.
 */
#include "platform/dos/PseudoDeviceCache.h"

#include <sys/vfs.h>

#include "platform/dos/PseudoFileSystem.h"

namespace dosfs {

static constexpr auto AnswerLifetime = std::chrono::seconds(1);

const PseudoDeviceCache::Known* PseudoDeviceCache::find(dev_t device, Clock::time_point now) const {
    // A default time point marks an unused slot; without that test device 0 could match one.
    for (const Known& known : known_)
        if (known.asked != Clock::time_point{} && known.device == device && now - known.asked < AnswerLifetime)
            return &known;
    return nullptr;
}

// Slots fill from the front, so the first unused one ends the search: the device cannot stand
// further back. In a full table the slot asked longest ago is overwritten.
void PseudoDeviceCache::remember(dev_t device, bool pseudo, Clock::time_point now) {
    Known* slot = &known_[0];
    for (Known& known : known_) {
        if (known.device == device || known.asked == Clock::time_point{}) {
            slot = &known;
            break;
        }
        if (known.asked < slot->asked) slot = &known;
    }
    *slot = Known{device, pseudo, now};
}

std::optional<bool> PseudoDeviceCache::isPseudo(dev_t device, int directoryFd) {
    const auto now = Clock::now();
    if (const Known* known = find(device, now)) return known->pseudo;
    struct statfs fileSystem;
    // A failure is not remembered, so the next call asks again.
    if (::fstatfs(directoryFd, &fileSystem) != 0) return std::nullopt;
    bool pseudo = isPseudoFileSystemType(static_cast<unsigned long>(fileSystem.f_type));
    remember(device, pseudo, now);
    return pseudo;
}

bool PseudoDeviceCache::isPseudo(dev_t device, const std::string& hostPath) {
    const auto now = Clock::now();
    if (const Known* known = find(device, now)) return known->pseudo;
    struct statfs fileSystem;
    if (::statfs(hostPath.c_str(), &fileSystem) != 0) return false;
    bool pseudo = isPseudoFileSystemType(static_cast<unsigned long>(fileSystem.f_type));
    remember(device, pseudo, now);
    return pseudo;
}

} // namespace dosfs
