#pragma once
// Listings of host directories kept between calls, so that resolving a path
// does not read every directory on it again. A kept listing is used while its
// directory's stamp is unchanged, checked again when the last check is older
// than a second (a walk resolves the same directories thousands of times a
// second). When the entries held pass the limit the least recently used
// listings go, except the directories above the one read last: a walk comes
// back to each of them, and reading one again would cost a whole directory.
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/dos/DirectoryListing.h"
#include "platform/dos/PseudoDeviceCache.h"

namespace dosfs {

class ListingCache {
public:
    explicit ListingCache(size_t entryLimit = 256) : entryLimit_(entryLimit) {}

    // The listing of the directory, read again when it changed (or always
    // when fresh is set); null when the directory can't be read. opened,
    // when given and the directory is read, receives it still open.
    std::shared_ptr<const DirectoryListing> get(const std::string& hostPath, const ReservedDirectories& reserved,
                                                bool fresh = false, DirectoryHandle* opened = nullptr);
    void forget(const std::string& hostPath);
    void clear();
    size_t entriesHeld() const { return entriesHeld_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        std::string hostPath;
        std::shared_ptr<const DirectoryListing> listing;
        Clock::time_point confirmed;
    };
    void store(const std::string& hostPath, std::shared_ptr<const DirectoryListing> listing);

    size_t entryLimit_;
    size_t entriesHeld_ = 0;
    std::list<Item> recent_; // most recently used first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
    PseudoDeviceCache devices_;
};

} // namespace dosfs
