/*
 * Serves directory listings from memory while they still match the disk. get finds an item through
 * index_, accepts it by age or stamp, and otherwise reads the directory and stores the result.
 * index_ points into recent_ and entriesHeld_ sums its entries, so the three must change together.
 * A listing is shared: one that a caller still holds outlives its removal here.
 */
#include "platform/dos/ListingCache.h"

#include <sys/stat.h>

namespace dosfs {

// "/a" is above "/a/b" and "/a/b/c"; "/" above every other path.
static bool isDirectoryAbove(const std::string& above, const std::string& path) {
    if (above.size() >= path.size() || path.compare(0, above.size(), above) != 0) return false;
    // The slash test keeps "/a" from counting as above "/ab".
    return above.back() == '/' || path[above.size()] == '/';
}

std::shared_ptr<const DirectoryListing> ListingCache::get(const std::string& hostPath,
                                                          const ReservedDirectories& reserved, bool fresh,
                                                          DirectoryHandle* opened) {
    auto found = index_.find(hostPath);
    if (found != index_.end() && !fresh) {
        Item& item = *found->second;
        const auto now = Clock::now();
        bool valid = now - item.confirmed < std::chrono::seconds(1);
        if (!valid) {
            struct stat info;
            valid = ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                    stampOf(info) == item.listing->stamp();
            if (valid) item.confirmed = now;
        }
        if (valid) {
            // splice relinks the node without copying it, so the iterator in index_ stays valid.
            recent_.splice(recent_.begin(), recent_, found->second);
            return item.listing;
        }
    }
    auto listing = DirectoryListing::read(hostPath, reserved, devices_, opened);
    if (listing) store(hostPath, listing);
    else forget(hostPath);
    return listing;
}

void ListingCache::store(const std::string& hostPath, std::shared_ptr<const DirectoryListing> listing) {
    // Without this an older item for the path would stay in recent_ with no index entry, its
    // entries still counted.
    forget(hostPath);
    entriesHeld_ += listing->entries().size();
    recent_.push_front(Item{hostPath, std::move(listing), Clock::now()});
    index_[hostPath] = recent_.begin();
    // Goes from the least recently used end and stops short of the front, so the new listing stays
    // even when it alone exceeds the limit.
    for (auto item = recent_.end(); entriesHeld_ > entryLimit_ && item != std::next(recent_.begin());) {
        --item;
        if (isDirectoryAbove(item->hostPath, hostPath)) continue;
        entriesHeld_ -= item->listing->entries().size();
        index_.erase(item->hostPath);
        item = recent_.erase(item);
    }
}

void ListingCache::forget(const std::string& hostPath) {
    auto found = index_.find(hostPath);
    if (found == index_.end()) return;
    entriesHeld_ -= found->second->listing->entries().size();
    recent_.erase(found->second);
    index_.erase(found);
}

void ListingCache::clear() {
    devices_.clear();
    recent_.clear();
    index_.clear();
    entriesHeld_ = 0;
}

} // namespace dosfs
