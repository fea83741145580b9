/*
 * Lets deletions that follow one another share the walk to a directory and the read of its names.
 * One directory and one listing are kept at a time, each replaced when another is asked for, and
 * only between begin() and end(). The two serials live as long as the object, so ending a run
 * doesn't make names or ids start again.
 */
#include "platform/dos/DeletionRun.h"

#include <unistd.h>

#include "platform/dos/RemovalNames.h"
#include "platform/dos/ShortName.h"

namespace dosfs {

void DeletionRun::end() {
    running_ = false;
    listing_.reset();
    listingOf_.reset();
    directoryPath_.clear();
    directory_ = {};
}

bool DeletionRun::directory(const DosPath& path, OpenDirectory& directory,
                            const std::function<bool(OpenDirectory&)>& walkTo) {
    // The path without its last name serves as the key: drive 2, absolute, with TEMP and A.TXT
    // gives C\TEMP\. Adding 1 to i, rather than subtracting it from size(), keeps an empty
    // component list from wrapping round.
    std::string key;
    key += static_cast<char>(path.drive < 0 ? '@' : 'A' + path.drive);
    key += path.absolute ? '\\' : '.';
    for (size_t i = 0; i + (path.endsInName ? 1 : 0) < path.components.size(); ++i)
        key += upperAscii(path.components[i]) + '\\';
    if (running_ && directory_.handle && directoryPath_ == key) {
        directory = directory_;
        return true;
    }
    if (!walkTo(directory)) return false;
    if (running_) {
        directoryPath_ = std::move(key);
        directory_ = directory;
    }
    return true;
}

std::shared_ptr<const DirectoryListing> DeletionRun::listing(
    const OpenDirectory& directory, bool fresh, const std::function<std::shared_ptr<const DirectoryListing>()>& read) {
    // Holding listingOf_ keeps the handle alive, so a new handle can't turn up at the same address
    // and match. A failed read stores null, so the next call reads again.
    if (!fresh && running_ && listing_ && listingOf_ == directory.handle) return listing_;
    auto listing = read();
    if (running_) {
        listingOf_ = directory.handle;
        listing_ = listing;
    }
    return listing;
}

std::string DeletionRun::nextAsideName(bool own) {
    return std::string(own ? OwnAsidePrefix : ".twinhunt-") + std::to_string(::getpid()) + "-" +
           std::to_string(++asideSerial_) + ".del";
}

std::string DeletionRun::nextRunId() { return std::to_string(::getpid()) + "x" + std::to_string(++runSerial_); }

} // namespace dosfs
