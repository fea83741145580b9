#include "platform/dos/ListingCache.h"

#include <sys/stat.h>

namespace dosfs {

std::shared_ptr<const DirectoryListing> ListingCache::get(const std::string& hostPath,
                                                          const ReservedDirectories& reserved, bool fresh) {
    auto found = index_.find(hostPath);
    if (found != index_.end() && !fresh) {
        struct stat info;
        if (::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            stampOf(info) == found->second->second->stamp()) {
            recent_.splice(recent_.begin(), recent_, found->second);
            return found->second->second;
        }
    }
    auto listing = DirectoryListing::read(hostPath, reserved);
    if (listing) store(hostPath, listing);
    else forget(hostPath);
    return listing;
}

void ListingCache::store(const std::string& hostPath, std::shared_ptr<const DirectoryListing> listing) {
    forget(hostPath);
    entriesHeld_ += listing->entries().size();
    recent_.emplace_front(hostPath, std::move(listing));
    index_[hostPath] = recent_.begin();
    while (entriesHeld_ > entryLimit_ && recent_.size() > 1) {
        entriesHeld_ -= recent_.back().second->entries().size();
        index_.erase(recent_.back().first);
        recent_.pop_back();
    }
}

void ListingCache::forget(const std::string& hostPath) {
    auto found = index_.find(hostPath);
    if (found == index_.end()) return;
    entriesHeld_ -= found->second->second->entries().size();
    recent_.erase(found->second);
    index_.erase(found);
}

void ListingCache::clear() {
    recent_.clear();
    index_.clear();
    entriesHeld_ = 0;
}

} // namespace dosfs
