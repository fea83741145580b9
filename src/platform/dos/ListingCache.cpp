#include "platform/dos/ListingCache.h"

#include <sys/stat.h>

namespace dosfs {

std::shared_ptr<const DirectoryListing> ListingCache::get(const std::string& hostPath,
                                                          const ReservedDirectories& reserved, bool fresh) {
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
            recent_.splice(recent_.begin(), recent_, found->second);
            return item.listing;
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
    recent_.push_front(Item{hostPath, std::move(listing), Clock::now()});
    index_[hostPath] = recent_.begin();
    while (entriesHeld_ > entryLimit_ && recent_.size() > 1) {
        entriesHeld_ -= recent_.back().listing->entries().size();
        index_.erase(recent_.back().hostPath);
        recent_.pop_back();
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
    recent_.clear();
    index_.clear();
    entriesHeld_ = 0;
}

} // namespace dosfs
