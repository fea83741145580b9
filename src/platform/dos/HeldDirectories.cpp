#include "platform/dos/HeldDirectories.h"

#include <sys/stat.h>

namespace dosfs {

std::vector<WalkLevel> HeldDirectories::take(int drive) {
    if (levels_.empty() || drive != drive_) return {};
    std::vector<WalkLevel> taken = std::move(levels_);
    levels_.clear();
    return taken;
}

void HeldDirectories::keep(int drive, std::vector<WalkLevel> levels,
                           const std::shared_ptr<const HostHandle>& previousTop) {
    levels_ = std::move(levels);
    drive_ = drive;
    if (top() != previousTop) listingReusable_ = listingChecked_ = false;
}

void HeldDirectories::forget() {
    levels_.clear();
    drive_ = -1;
    listingReusable_ = listingChecked_ = false;
}

WalkLevel* HeldDirectories::heldTop(const OpenDirectory& directory) {
    return !levels_.empty() && levels_.back().handle == directory.handle ? &levels_.back() : nullptr;
}

// Whether a kept listing still is its open directory: a change inside it
// moves its times, and one that was removed has no links left.
static bool isCurrent(const DirectoryListing& listing, int fd, const struct stat* now) {
    struct stat info;
    if (!now && ::fstat(fd, &info) != 0) return false;
    const struct stat& current = now ? *now : info;
    return current.st_nlink > 0 && stampOf(current) == listing.stamp();
}

std::shared_ptr<const DirectoryListing> HeldDirectories::listingFor(const OpenDirectory& directory,
                                                                    const struct stat* now) {
    WalkLevel* top = heldTop(directory);
    if (!top) return nullptr;
    if (top->readAhead) {
        top->readAhead = false;
        // Its stamp was taken before it was read, this check after: it is
        // the directory as it is now, for this search and the next one.
        listingReusable_ = listingChecked_ = isCurrent(*top->listing, directory.fd(), now);
        return listingReusable_ ? top->listing : nullptr;
    }
    if (listingReusable_ && top->listing) {
        listingReusable_ = false;
        if (listingChecked_) {
            listingChecked_ = false;
            return top->listing;
        }
        // Read by the search before, after its stamp: checked once more.
        if (isCurrent(*top->listing, directory.fd(), now)) return top->listing;
    }
    return nullptr;
}

void HeldDirectories::listed(std::shared_ptr<const DirectoryListing> listing) {
    listingReusable_ = listing != nullptr;
    listingChecked_ = false;
    levels_.back().listing = std::move(listing);
    levels_.back().planned = false;
}

const DirectoryListing* HeldDirectories::searched(const OpenDirectory& directory, bool parent) const {
    if (levels_.empty() || levels_.back().handle != directory.handle) return nullptr;
    if (!parent) return levels_.back().listing.get();
    return levels_.size() >= 2 ? levels_[levels_.size() - 2].listing.get() : nullptr;
}

size_t HeldDirectories::entries() const {
    size_t entries = 0;
    for (const auto& level : levels_)
        if (level.listing) entries += level.listing->entries().size();
    return entries;
}

} // namespace dosfs
