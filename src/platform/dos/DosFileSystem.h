#pragma once
// The DOS view of the host file system: the mapped drives, the program's own
// directory, the working directory, and the resolution of DOS paths. A path
// is walked from its drive's root one directory at a time, each opened below
// the one before without following a link, so every operation on what a path
// names is done on a directory that was checked. The machine owns one for
// the program's run and each test its own; the DOS services work on the one
// installed (InstalledFileSystem.h).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DosServices.h"
#include "platform/dos/HostHandle.h"
#include "platform/dos/DeletionRun.h"
#include "platform/dos/DirectoryListing.h"
#include "platform/dos/DirectoryNames.h"
#include "platform/dos/Drive.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/HeldDirectories.h"
#include "platform/dos/OpenDirectory.h"
#include "platform/dos/PseudoDeviceCache.h"
#include "platform/dos/ReadAhead.h"
#include "platform/dos/TakenStat.h"
#include "platform/dos/WalkRecord.h"
#include "platform/dos/WalkStep.h"

namespace dosfs {

constexpr int DriveCount = 26;

class DosFileSystem {
public:
    // Back to no drives, no home, trash off, no read-ahead, nothing kept.
    void reset();
    void mapDrive(int drive, std::unique_ptr<const Drive> mapped);
    bool isMapped(int drive) const;
    // The mapped drive whose root is the longest prefix of a real host path; -1 for none.
    int driveHolding(const std::string& realHostPath) const;
    void setHome(const std::string& realHostPath) { home_ = realHostPath; updateReserved(); }
    const std::string& home() const { return home_; }
    void setTrash(bool on) { trash_ = on; }
    bool trash() const { return trash_; }
    void setWorkingDirectory(const std::string& realHostPath) { workingDirectory_ = realHostPath; }
    // Threads that read ahead of a walk's searches; 0: none.
    void setReadAheadThreads(unsigned threads) { readAhead_.setThreads(threads); }
    unsigned readAheadThreads() const { return readAhead_.threads(); }
    ReadAhead& readAhead() { return readAhead_; }
    const ReservedDirectories& reserved() const { return reserved_; }
    PseudoDeviceCache& devices() { return devices_; }

    // While deletions run together (a purge), a directory is walked to and
    // its names are read once for all its files that follow one another.
    DeletionRun& deletions() { return deletions_; }
    // The directory of a path for a deletion (DeletionRun::directory), walked to from the root.
    bool deletionDirectory(const DosPath& path, OpenDirectory& directory);
    // The listing deletions in an open directory take names from (DeletionRun::listing), read now.
    std::shared_ptr<const DirectoryListing> deletionListing(const OpenDirectory& directory, bool fresh = false);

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
    // Everything of the path but its last name (with wholePath, all of it),
    // walked now from the drive's root; false when a directory on the way is
    // missing or a link.
    // now: when given, and the directory is the program's, its stat as the
    // walk took it, for the look-ups of the same service.
    bool resolveDirectory(const DosPath& path, bool wholePath, OpenDirectory& directory, TakenStat* now = nullptr);
    // The same for the directory of a search: a walk's searches go down and
    // up a tree, so the directories of the last search stay open and are
    // taken again, not looked up by name.
    bool resolveSearchDirectory(const DosPath& path, OpenDirectory& directory);
    // One component in an open directory by its 8.3 name or host name, as
    // the entry is now; false when there is none.
    bool lookUp(const OpenDirectory& directory, std::string_view component, ListingEntry& entry,
                const TakenStat* now = nullptr);
    // The names of an open directory as they are now: of the program's
    // directory, those held while it is unchanged. Empty when it can't be read.
    std::vector<std::string> namesNow(const OpenDirectory& directory, const TakenStat* now = nullptr);
    // A listing for a search of the directory: read now, except that the
    // search right after one of the same unchanged directory (the walk's pass
    // for subdirectories after the one for files) takes the same listing.
    // now: the directory's stat, when the caller has just taken it.
    std::shared_ptr<const DirectoryListing> searchListing(const OpenDirectory& directory,
                                                          const struct stat* now = nullptr);
    // The listing for the search by which a build's walk enters a directory
    // (dos::findFirstEntering); null when the walk passes it over, which
    // walkRecord() then holds.
    std::shared_ptr<const DirectoryListing> enterWalkDirectory(const OpenDirectory& directory);
    // The host path of an entry of the directory the last search held (the
    // walk's), from its listing: no walk from the root. False when it is not
    // one of them.
    bool hostPathBelowSearch(const DosPath& path, std::string& host);
    WalkRecord& walkRecord() { return walkRecord_; }
    // A build's walk starts: nothing an earlier one held is taken again, so
    // a directory changed from outside between builds is read as it is now.
    void startBuildWalk();
    // It ended: nothing is read ahead, what it held goes (dos::endDirectoryWalk).
    void endBuildWalk();
    // The "." or ".." entry of a directory below a root (its attribute, time
    // and size); false when it can't be asked.
    bool describeDotEntry(const OpenDirectory& directory, bool parent, ListingEntry& entry);
    // A change of names the program itself makes in a directory: when it is
    // the program's directory and the names held of it were current just
    // before (its stamp the one they were read at), they follow the change
    // instead of being read again. ownChangeStarts just before the change;
    // ownChangeMade after it succeeded, with the host names that went and came
    // (empty for none).
    bool ownChangeStarts(const OpenDirectory& directory);
    void ownChangeMade(const OpenDirectory& directory, bool current, const std::string& gone, const std::string& came);
    // After the program created, removed or moved something: the walk's held
    // directories and listings are read again, and nothing read ahead stays.
    void forgetHeldDirectories();
    // Entries of the listings kept for the walk: those of the directories on
    // the path of the last search, never more.
    size_t entriesHeld() const { return held_.entries(); }
    // The system's error (EMFILE, ENFILE) when the last walk to a directory
    // failed for want of descriptors even after giving back what it could; else 0.
    int walkShortOfDescriptors() const { return shortOfDescriptors_; }
    // The host path of the directory that couldn't be opened then.
    const std::string& unopenedDirectory() const { return unopened_; }

private:
    using Level = WalkLevel;

    void updateReserved();
    // A mapped drive.
    const Drive& mapped(int drive) const { return *drives_[static_cast<size_t>(drive)]; }
    bool openRoot(int drive, Level& root) const;
    // The directories walked through, root first: the first depth of them
    // are the path so far; those after it, kept from the last search, are
    // taken again while the path goes their way.
    struct Walk {
        std::vector<Level> levels;
        size_t depth = 0;
        bool search = false; // the walk of a search, which the read-ahead follows
    };
    bool startWalk(int drive, bool relative, bool reuse, Walk& walk);
    bool enter(Walk& walk, int drive, std::string_view component);
    bool enterByHostName(Walk& walk, int drive, const std::string& hostName);
    bool nameByHostName(const OpenDirectory& directory, const std::string& hostName, ListingEntry& entry);
    // The 8.3 name of an entry of the directory by its host name; false when it has none.
    bool shortNameByHostName(const OpenDirectory& directory, const std::string& hostName, std::string& shortName);
    bool walk(const DosPath& path, bool wholePath, bool reuse, OpenDirectory& directory, TakenStat* now = nullptr);
    // The program's directory, walked to once and then held: its tables and
    // files are reached through it without a walk from the root each time.
    bool isHomeDirectory(int drive, const DosPath& path, size_t components, TakenStat* now) const;
    // The names a look-up in a directory goes through.
    bool namesForLookUp(const OpenDirectory& directory, DirectoryNames& names,
                        const std::function<bool(std::string_view)>& keep = nullptr, const struct stat* now = nullptr);
    // A directory below the last of levels. Out of descriptors, the
    // read-ahead and the directories above it give theirs back, and the open
    // is tried again; -1 and errno when it still fails.
    int openBelowLevels(int drive, std::vector<Level>& levels, const std::string& hostName);
    // The directory of the first steps of levels, and hostName below it when not empty.
    void noteShortOfDescriptors(int drive, const std::vector<Level>& levels, size_t steps, const std::string& hostName);
    void giveBackAncestors(std::vector<Level>& levels);
    // The last of levels open again, when it gave its descriptor back.
    bool reopenLast(int drive, std::vector<Level>& levels);
    // The directories of levels from depth on are left: the read-ahead's
    // threads close them and free their listings.
    void leaveLevels(std::vector<Level>& levels, size_t depth);
    static OpenDirectory openDirectoryOf(int drive, const std::vector<Level>& levels);
    bool describe(const OpenDirectory& directory, const std::string& hostName, ListingEntry& entry,
                  const struct stat* now = nullptr);

    std::array<std::unique_ptr<const Drive>, DriveCount> drives_;
    std::string home_;
    std::string workingDirectory_;
    bool trash_ = false;
    ReservedDirectories reserved_;
    PseudoDeviceCache devices_;
    HeldDirectories held_;
    DeletionRun deletions_;
    WalkRecord walkRecord_;
    ReadAhead readAhead_;
    int shortOfDescriptors_ = 0;
    std::string unopened_;
    OpenDirectory homeDirectory_; // once walked to; no handle before
    // Its names, as read while it had that stamp.
    DirectoryNames homeNames_;
    DirectoryStamp homeNamesStamp_;
    bool homeNamesRead_ = false;
};

} // namespace dosfs
