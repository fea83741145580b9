#pragma once
// The DOS view of the host file system: the mapped drives, the program's own
// directory, the working directory, and the resolution of DOS paths through
// directory listings kept in a cache.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/DirectoryListing.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/ListingCache.h"

namespace dosfs {

constexpr int DriveCount = 26;
// "\A\B" below a drive's root; a directory whose path would be longer is not shown.
constexpr size_t DirectoryPathLimit = 64;

struct PathStep {
    std::string hostName;
    std::string shortName;
    bool link = false; // entered through a symbolic link
};

// A directory or file reached from a drive's root.
struct Location {
    int drive = -1;
    std::vector<PathStep> steps;
};

class DosFileSystem {
public:
    static DosFileSystem& instance();

    // Back to no drives, no home, trash off, nothing kept.
    void reset();
    // hostRoot must be an absolute path without links (as realpath gives it).
    void mapDrive(int drive, const std::string& hostRoot);
    bool isMapped(int drive) const;
    // The mapped drive whose root is the longest prefix of a real host path; -1 for none.
    int driveHolding(const std::string& realHostPath) const;
    void setHome(const std::string& realHostPath) { home_ = realHostPath; updateReserved(); }
    const std::string& home() const { return home_; }
    void setTrash(bool on) { trash_ = on; }
    bool trash() const { return trash_; }
    void setWorkingDirectory(const std::string& realHostPath) { workingDirectory_ = realHostPath; }
    const ReservedDirectories& reserved() const { return reserved_; }

    // 0 = A: the drive holding the working directory, else the first mapped one.
    int currentDrive() const;
    // The current directory of a drive as a location; false when unmapped or
    // when the working directory has no DOS form.
    bool currentDirectory(int drive, Location& location);

    std::string hostPathOf(const Location& location) const;
    std::string dosPathOf(const Location& location) const;
    static size_t lengthBelowRoot(const Location& location);

    // The location of a real host path through the drive that holds it.
    bool locate(const std::string& realHostPath, Location& location);
    // Everything of the path but its last name: the directory it lies in.
    // With wholePath set, every component is a directory to enter.
    bool resolveDirectory(const DosPath& path, bool wholePath, Location& directory);
    // One component in a directory by its 8.3 name or host name; null when
    // there is none. holder keeps the entry's listing alive.
    const ListingEntry* findEntry(const Location& directory, std::string_view component,
                                  std::shared_ptr<const DirectoryListing>& holder);
    // A listing for a search of the directory itself: read now, except that
    // the search right after one of the same unchanged directory (the walk's
    // pass for subdirectories after the one for files) takes the same listing.
    std::shared_ptr<const DirectoryListing> searchListing(const Location& directory);
    // The "." or ".." entry of a directory below a root (its attribute,
    // time and size); false when it can't be asked. Right after a search of
    // the directory, asked through the directory still open.
    bool describeDotEntry(const Location& directory, bool parent, ListingEntry& entry);
    // After the program created, removed or moved something in a directory.
    void forgetDirectory(const std::string& hostPath);

private:
    void updateReserved();
    const ListingEntry* lookUp(const Location& directory, std::string_view name, bool hostNameOnly,
                               std::shared_ptr<const DirectoryListing>& holder);
    bool enter(Location& location, std::string_view component);

    std::array<std::string, DriveCount> roots_;
    std::string home_;
    std::string workingDirectory_;
    bool trash_ = false;
    ReservedDirectories reserved_;
    ListingCache cache_;
    // The directory searched last, kept open so that checking it again and
    // asking for its "." and ".." need no walk of its path.
    struct LastSearch {
        std::string hostPath;
        std::shared_ptr<const DirectoryListing> listing;
        DirectoryHandle directory;
        bool reusable = false; // by the one search that may follow it
    };
    void forgetLastSearch() { lastSearch_ = LastSearch{}; }
    LastSearch lastSearch_;
};

} // namespace dosfs
