#pragma once
// The directories of the last search, root first, held open with the
// listings read of them: a walk's searches go down and up a tree, so the
// next search takes them again instead of looking each up by name, and the
// walk's pass for subdirectories takes the listing its pass for files read.
// They stay until the program changes something or the next build's walk
// starts (forget); time plays no part.
#include <memory>
#include <vector>

#include "platform/dos/DirectoryListing.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/HostHandle.h"
#include "platform/dos/OpenDirectory.h"

struct stat;

namespace dosfs {

// One directory a walk went through.
struct WalkLevel {
    PathStep step;
    std::shared_ptr<const HostHandle> handle;
    std::shared_ptr<const DirectoryListing> listing; // when the directory was searched
    bool readAhead = false; // listing was read ahead, for the directory's first search
    bool planned = false;   // the read-ahead expected the walk here
    // Without handle (given back for want of descriptors): what opening it again must find.
    FileIdentity identity{};
};

class HeldDirectories {
public:
    // What the last search on drive held, for a walk to go through; nothing
    // for another drive.
    std::vector<WalkLevel> take(int drive);
    // A search's walk ended at the last of levels; previousTop: where the
    // search before it ended, whose listing the next search takes only
    // when it is the same directory.
    void keep(int drive, std::vector<WalkLevel> levels, const std::shared_ptr<const HostHandle>& previousTop);
    void forget();
    const std::vector<WalkLevel>& levels() const { return levels_; }
    int drive() const { return drive_; }
    std::shared_ptr<const HostHandle> top() const { return levels_.empty() ? nullptr : levels_.back().handle; }
    // The held directory a search ended in, when it is this one.
    WalkLevel* heldTop(const OpenDirectory& directory);

    // The listing held for a search of directory, when it serves as what the
    // search would read now: the one read ahead for its first search and,
    // found unchanged there, for the search right after it as it is; or the
    // one the search before read, for one search more, the directory
    // unchanged since (now: its stat, when the caller has just taken it).
    // Null when it must be read.
    std::shared_ptr<const DirectoryListing> listingFor(const OpenDirectory& directory, const struct stat* now);
    // The listing a search of the held top just read, for the search after it.
    void listed(std::shared_ptr<const DirectoryListing> listing);
    // The listing a search just read of directory (parent: of its parent, when the walk came through it).
    const DirectoryListing* searched(const OpenDirectory& directory, bool parent) const;
    // Entries of the listings held: those of the directories on the path of the last search, never more.
    size_t entries() const;

private:
    int drive_ = -1;
    std::vector<WalkLevel> levels_;
    bool listingReusable_ = false;
    bool listingChecked_ = false; // the reusable listing was found unchanged after it was read
};

} // namespace dosfs
