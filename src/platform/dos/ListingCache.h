#pragma once
// Listings of host directories kept between calls, so that resolving a path
// does not read every directory on it again. A kept listing is used only
// while its directory's stamp is unchanged; the least recently used ones go
// when the entries held pass the limit.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/dos/DirectoryListing.h"

namespace dosfs {

class ListingCache {
public:
    explicit ListingCache(size_t entryLimit = 200000) : entryLimit_(entryLimit) {}

    // The listing of the directory, read again when it changed (or always
    // when fresh is set); null when the directory can't be read.
    std::shared_ptr<const DirectoryListing> get(const std::string& hostPath, const ReservedDirectories& reserved,
                                                bool fresh = false);
    void forget(const std::string& hostPath);
    void clear();
    size_t entriesHeld() const { return entriesHeld_; }

private:
    using Item = std::pair<std::string, std::shared_ptr<const DirectoryListing>>;
    void store(const std::string& hostPath, std::shared_ptr<const DirectoryListing> listing);

    size_t entryLimit_;
    size_t entriesHeld_ = 0;
    std::list<Item> recent_; // most recently used first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

} // namespace dosfs
