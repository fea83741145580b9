/*
 * Turns DOS paths into open host directories and DOS names into host entries. A walk starts at a
 * drive's root and opens each component below the handle of the one before, so a path becomes a
 * list of levels, each with its host name, its 8.3 name and a handle. Searches take up the levels
 * the last search kept, and the listing of the top level serves the next step down. The program's
 * own directory is held apart with its names, which are trusted only while its stamp stays the
 * same. When descriptors run out, read-ahead and then the levels above give theirs back, to be
 * reopened and checked by identity if needed. Any change of drives or home has to go through
 * updateReserved(), which drops all this kept state.
 */
#include "platform/dos/DosFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/ComponentMatch.h"
#include "platform/dos/DirectoryNames.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/ShortName.h"
#include "platform/memory/FreeMemory.h"

namespace dosfs {

// Ends in updateReserved(), after the drives and home_ are emptied: run earlier, it would collect
// the identities of the very paths being dropped.
void DosFileSystem::reset() {
    for (auto& drive : drives_) drive.reset();
    home_.clear();
    workingDirectory_.clear();
    trash_ = false;
    deletions_.forgetRelocated();
    readAhead_.setThreads(0);
    walkRecord_.start();
    updateReserved();
}

// The number isn't checked here, so it must lie between 0 and DriveCount - 1. A null pointer
// unmaps the drive, as isMapped() goes by the pointer alone.
void DosFileSystem::mapDrive(int drive, std::unique_ptr<const Drive> mapped) {
    drives_[static_cast<size_t>(drive)] = std::move(mapped);
    updateReserved();
}

// The range is tested before the array is touched, so a negative or too large number simply counts
// as unmapped.
bool DosFileSystem::isMapped(int drive) const {
    return drive >= 0 && drive < DriveCount && drives_[static_cast<size_t>(drive)];
}

// Gathers the device and inode of each drive's root and of the home directory. A path that can't
// be asked about is left out without an error, and stat() follows links, so it is the target's
// identity that is kept.
void DosFileSystem::updateReserved() {
    reserved_.identities.clear();
    auto add = [this](const std::string& path) {
        struct stat info;
        if (!path.empty() && ::stat(path.c_str(), &info) == 0) reserved_.identities.push_back(identityOf(info));
    };
    for (const auto& drive : drives_)
        if (drive) add(drive->hostRoot());
    add(home_);
    // Attributes in kept listings depend on these.
    devices_.clear();
    // Held levels and the home handle were reached through the former drives. Without dropping
    // them a later walk could go on below a root that is no longer mapped.
    forgetHeldDirectories();
    homeDirectory_ = OpenDirectory{};
    homeNamesRead_ = false;
}

// EMFILE is the limit of this process, ENFILE that of the whole system. Only for these two does
// giving descriptors back and trying again make sense.
static bool isShortOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

// The longest root wins: with /games and /games/tools both mapped, /games/tools/a belongs to the
// second. Between roots of equal length the lower drive stays, as the comparison is strict. Gives
// -1 when no drive holds the path.
int DosFileSystem::driveHolding(const std::string& realHostPath) const {
    int best = -1;
    for (int drive = 0; drive < DriveCount; ++drive) {
        if (!isMapped(drive) || !mapped(drive).holds(realHostPath)) continue;
        if (best < 0 || mapped(drive).hostRoot().size() > mapped(best).hostRoot().size()) best = drive;
    }
    return best;
}

// The drive follows from the host working directory. When that is empty or lies outside the
// drives, the first mapped drive stands in.
int DosFileSystem::currentDrive() const {
    int drive = workingDirectory_.empty() ? -1 : driveHolding(workingDirectory_);
    if (drive >= 0) return drive;
    for (int d = 0; d < DriveCount; ++d)
        if (isMapped(d)) return d;
    return 2; // C:, though nothing is mapped
}

bool DosFileSystem::currentDirectory(int drive, Location& location) {
    if (!isMapped(drive)) return false;
    // currentDrive() may have fallen back to a drive that doesn't hold the working directory,
    // hence the second test. Such a drive, like each one that isn't current, answers with its
    // root.
    if (drive == currentDrive() && !workingDirectory_.empty() && driveHolding(workingDirectory_) == drive)
        return locate(workingDirectory_, location);
    location = Location{drive, {}};
    return true;
}

// The drive must be mapped and its root not empty, since the last character is looked at. A root
// of "/" gets no second slash: the step GAMES gives /GAMES.
std::string DosFileSystem::hostPathOf(const Location& location) const {
    std::string path = mapped(location.drive).hostRoot();
    for (const auto& step : location.steps) {
        if (path.back() != '/') path += '/';
        path += step.hostName;
    }
    return path;
}

// Drive 2 with the steps GAMES and TOOL gives C:\GAMES\TOOL, and with no steps C:\. The first
// three characters are thus the drive and root, which dos::currentDirectory cuts off.
std::string DosFileSystem::dosPathOf(const Location& location) const {
    std::string path;
    path += static_cast<char>('A' + location.drive);
    path += ":\\";
    for (size_t i = 0; i < location.steps.size(); ++i) {
        if (i > 0) path += '\\';
        path += location.steps[i].shortName;
    }
    return path;
}

// Each step counts with the backslash before it: GAMES and TOOL make 6 + 5 = 11, the root 0. Short
// names are measured, not host names.
size_t DosFileSystem::lengthBelowRoot(const Location& location) {
    size_t length = 0;
    for (const auto& step : location.steps) length += 1 + step.shortName.size();
    return length;
}

// The root becomes level 0 with an empty step, which is why loops over path steps begin at level
// 1. On a failed open startWalk() reads errno straight afterwards, so nothing that may change it
// belongs in between.
bool DosFileSystem::openRoot(int drive, Level& root) const {
    if (!isMapped(drive)) return false;
    int fd = mapped(drive).openRoot();
    if (fd < 0) return false;
    root = Level{PathStep{}, std::make_shared<const HostHandle>(fd), nullptr};
    return true;
}

// Needs at least the root level. The handle is that of the last level and may be null after
// giveBackAncestors(), so reopenLast() comes first wherever the handle will be used.
OpenDirectory DosFileSystem::openDirectoryOf(int drive, const std::vector<Level>& levels) {
    OpenDirectory directory{Location{drive, {}}, levels.back().handle};
    directory.location.steps.reserve(levels.size() - 1);
    for (size_t i = 1; i < levels.size(); ++i) directory.location.steps.push_back(levels[i].step);
    return directory;
}

bool DosFileSystem::describe(const OpenDirectory& directory, const std::string& hostName, ListingEntry& entry,
                             const struct stat* now) {
    return DirectoryListing::describeNow(directory.fd(), hostPathOf(directory.location), hostName, reserved_, devices_,
                                         entry, now);
}

// Whether a directory entry would pass the longest path the platform resolves.
static bool isTooDeep(const Location& directory, const ListingEntry& entry) {
    // Lookups and steps are measured against this limit, whereas leftOutDirectory() measures
    // against walkDirectoryLimit().
    return isTooDeep(DosFileSystem::lengthBelowRoot(directory), entry, LongDirectoryPathLimit);
}

// For these two types the kernel's record is enough. Links and DT_UNKNOWN have to be described
// before it is known whether they are shown.
static bool isKnownShown(unsigned char type) { return type == DT_REG || type == DT_DIR; }

bool DosFileSystem::namesForLookUp(const OpenDirectory& directory, DirectoryNames& names,
                                   const std::function<bool(std::string_view)>& keep, const struct stat* now) {
    // The same handle is what marks the home directory, and walk() hands that handle out. The same
    // directory opened a second time is read afresh on each call.
    if (directory.handle != homeDirectory_.handle) return readDirectoryNames(*directory.handle, names, keep);
    // The program's directory is looked in again and again (its tables, their
    // temporary and new names): its names are read again only once it changed.
    struct stat info;
    if (now) info = *now;
    else if (::fstat(directory.fd(), &info) != 0) return false;
    if (!homeNamesRead_ || stampOf(info) != homeNamesStamp_) {
        // Read without the filter, because the kept names must serve later calls with other
        // filters. The stamp comes from before the reading, so a change made during it shows up as
        // a different stamp at the next call.
        homeNamesRead_ = readDirectoryNames(*directory.handle, homeNames_);
        homeNamesStamp_ = stampOf(info);
        if (!homeNamesRead_) return false;
    }
    // The filter is applied while copying. Names and types are matched by index, so both lists
    // must gain an element together.
    names.names.clear();
    names.types.clear();
    for (size_t i = 0; i < homeNames_.names.size(); ++i) {
        if (keep && !keep(homeNames_.names[i])) continue;
        names.names.push_back(homeNames_.names[i]);
        names.types.push_back(homeNames_.types[i]);
    }
    return true;
}

// An unreadable directory and an empty one both give an empty list.
std::vector<std::string> DosFileSystem::namesNow(const OpenDirectory& directory, const TakenStat* now) {
    DirectoryNames names;
    if (!namesForLookUp(directory, names, nullptr, now ? now->get() : nullptr)) return {};
    return std::move(names.names);
}

// To be asked before the change itself: it tells whether the kept names are still those of the
// directory. Afterwards the stamp differs in any case, and whether the names were current could no
// longer be told.
bool DosFileSystem::ownChangeStarts(const OpenDirectory& directory) {
    if (!homeNamesRead_ || !directory.handle || directory.handle != homeDirectory_.handle) return false;
    struct stat info;
    return ::fstat(directory.fd(), &info) == 0 && stampOf(info) == homeNamesStamp_;
}

// Patches the kept names instead of reading the directory again. An empty gone means something was
// made, an empty came that something was deleted, and both filled in is a rename. When current is
// false nothing is touched, and the old stamp leads the next lookup to read again.
void DosFileSystem::ownChangeMade(const OpenDirectory& directory, bool current, const std::string& gone,
                                  const std::string& came) {
    if (!current || directory.handle != homeDirectory_.handle) return;
    struct stat info;
    if (::fstat(directory.fd(), &info) != 0) {
        // Without a new stamp the kept names can't be matched to the directory, so the next lookup
        // has to read them.
        homeNamesRead_ = false;
        return;
    }
    std::vector<std::string>& names = homeNames_.names;
    std::vector<unsigned char>& types = homeNames_.types;
    // What was renamed keeps its type; what was made is a regular file.
    unsigned char type = DT_REG;
    if (!gone.empty()) {
        const auto at = std::find(names.begin(), names.end(), gone);
        if (at != names.end()) {
            const auto i = static_cast<size_t>(at - names.begin());
            // The type is fetched before the erasing, and both lists lose the same index. Renaming
            // B.DAT to B.BAK in A.DAT, B.DAT, C.DAT finds index 1, removes it from both and
            // appends B.BAK with the type B.DAT had.
            type = types[i];
            names.erase(at);
            types.erase(types.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A name already in the list isn't added twice, as a host directory holds a name only once.
    if (!came.empty() && std::find(names.begin(), names.end(), came) == names.end()) {
        names.push_back(came);
        types.push_back(type);
    }
    // The stamp after the change makes the patched list count as current. With the old one the
    // next lookup would read everything again.
    homeNamesStamp_ = stampOf(info);
}

// Fills entry and returns true for a shown entry within the path limit. On false the entry may be
// partly filled and must not be used. A stat passed in taken saves asking about the directory
// again.
bool DosFileSystem::lookUp(const OpenDirectory& directory, std::string_view component, ListingEntry& entry,
                           const TakenStat* taken) {
    const struct stat* now = taken ? taken->get() : nullptr;
    // A name that is its own 8.3 name always keeps it: no other entry matters.
    const std::string upper = upperAscii(component);
    // For "readme.txt" the host name README.TXT is asked about directly, without reading the
    // directory. If only Readme.txt exists, this fails and the names below decide.
    if (isPlainShortName(upper) && describe(directory, upper, entry, now)) {
        entry.shortName = upper;
        return !isTooDeep(directory.location, entry);
    }
    // Else the names decide, and only the entries that can be it are asked
    // about. A plain name that no alias can be is decided by its forms in
    // other letter cases alone: the one of them that holds the name is it.
    DirectoryNames read;
    std::function<bool(std::string_view)> keep;
    if (isPlainShortName(upper) && !isAliasShaped(upper))
        keep = [&](std::string_view name) { return equalIgnoringAsciiCase(name, upper); };
    if (!namesForLookUp(directory, read, keep, now)) return false;
    ListingEntry asked;
    // Describes an entry only when its type leaves open whether it is shown, which keeps a lookup
    // in a large directory from asking about each name.
    auto shown = [&](size_t i) {
        return isKnownShown(read.types[i]) || describe(directory, read.names[i], asked, now);
    };
    auto match = matchComponent(read.names, component, shown);
    // The entry is described afresh, for it may have gone since the names were read, and then the
    // lookup fails. Its short name comes from the match, which saw it among the other names.
    if (!match || !describe(directory, read.names[match->index], entry, now)) return false;
    entry.shortName = std::move(match->shortName);
    return !isTooDeep(directory.location, entry);
}

bool DosFileSystem::shortNameByHostName(const OpenDirectory& directory, const std::string& hostName,
                                        std::string& shortName) {
    // A host name that is its own 8.3 name keeps it whatever else the
    // directory holds. Any other one, even a plain one in lower case, needs
    // the directory's names: a form of it in other letter cases may hold
    // its 8.3 name, and only the names tell which forms there are.
    if (isPlainShortName(hostName) && upperAscii(hostName) == hostName) {
        shortName = hostName;
        return true;
    }
    DirectoryNames read;
    if (!namesForLookUp(directory, read)) return false;
    ListingEntry asked;
    auto shown = [&](size_t i) { return isKnownShown(read.types[i]) || describe(directory, read.names[i], asked); };
    auto found = shortNameAmong(read.names, hostName, shown);
    if (!found) return false;
    shortName = std::move(*found);
    return true;
}

bool DosFileSystem::nameByHostName(const OpenDirectory& directory, const std::string& hostName, ListingEntry& entry) {
    // The order counts: a missing entry ends this before the directory's names are read, and the
    // length check after it needs the short name filled in here.
    if (!describe(directory, hostName, entry) || !shortNameByHostName(directory, hostName, entry.shortName)) return false;
    return !isTooDeep(directory.location, entry);
}

// Levels and listings kept by earlier searches are dropped first, so the walk sees the directories
// as they are when it begins.
void DosFileSystem::startBuildWalk() {
    forgetHeldDirectories();
    walkRecord_.start();
}

// Read-ahead stops before the free memory is given back, because it is what its threads leave
// behind that is to be returned.
void DosFileSystem::endBuildWalk() {
    readAhead_.stop();
    walkRecord_.end();
    // The threads' listings were freed in heaps of their own.
    memory::giveBackFreeMemory();
}

// Read-ahead works from handles of the held levels, so it is stopped before they go. Renaming and
// creating a file call this too, so that the next search doesn't answer from a listing made before
// the change.
void DosFileSystem::forgetHeldDirectories() {
    readAhead_.stop();
    held_.forget();
}

// Answers from the held listing if that still serves, else reads the directory. Only when the
// directory is the top of the held levels is the new listing kept and handed to read-ahead;
// elsewhere it belongs to the caller alone. Null means it couldn't be read.
std::shared_ptr<const DirectoryListing> DosFileSystem::searchListing(const OpenDirectory& directory,
                                                                     const struct stat* now) {
    if (auto held = held_.listingFor(directory, now)) return held;
    const std::string hostPath = hostPathOf(directory.location);
    auto listing = DirectoryListing::read(*directory.handle, hostPath, reserved_, devices_, nullptr, now);
    if (Level* top = held_.heldTop(directory)) {
        if (listing)
            readAhead_.listed(top->handle, hostPath, lengthBelowRoot(directory.location), *listing, top->planned,
                              reserved_);
        held_.listed(listing);
    }
    return listing;
}

// What a walk's search for directories (normal ones only) leaves out of a
// listing, and why; nothing for an entry it shows or one that is no directory.
static std::optional<dos::PassedOverReason> leftOutDirectory(const Location& directory, const ListingEntry& entry) {
    // The first reason that fits is the one recorded, so a hidden link to a directory counts as
    // Link, not as Hidden.
    if (!(entry.attribute & dos::AttributeDirectory)) return std::nullopt;
    if (entry.link) return dos::PassedOverReason::Link;
    if (entry.attribute & dos::AttributeHidden) return dos::PassedOverReason::Hidden;
    if (entry.attribute & dos::AttributeSystem) return dos::PassedOverReason::System;
    if (isTooDeep(DosFileSystem::lengthBelowRoot(directory), entry, walkDirectoryLimit()))
        return dos::PassedOverReason::TooDeep;
    return std::nullopt;
}

// Null tells startSearch() to answer with an error instead of results. A directory visited before
// or unreadable is recorded with its reason; one whose handle can't even be asked isn't.
std::shared_ptr<const DirectoryListing> DosFileSystem::enterWalkDirectory(const OpenDirectory& directory) {
    struct stat info;
    if (::fstat(directory.fd(), &info) != 0) return nullptr;
    // The host path only for what is passed over: most directories have nothing.
    if (!walkRecord_.firstVisit(identityOf(info))) {
        // Visits are told apart by device and inode, not by path, so a directory reachable in two
        // ways is searched once and a loop comes to an end.
        walkRecord_.passOver(hostPathOf(directory.location), dos::PassedOverReason::ReachedTwice);
        return nullptr;
    }
    // The same stat serves as the listing's stamp or its check.
    auto listing = searchListing(directory, &info);
    if (!listing) {
        walkRecord_.passOver(hostPathOf(directory.location), dos::PassedOverReason::Unreadable);
        return nullptr;
    }
    // Counted only once the listing is there: directories passed over above don't count as
    // searched.
    walkRecord_.searched();
    std::string hostPath;
    auto passOver = [&](const std::string& name, dos::PassedOverReason reason) {
        if (hostPath.empty()) hostPath = hostPathOf(directory.location);
        walkRecord_.passOver(joinHostPath(hostPath, name), reason);
    };
    // An entry gets at most one record from this loop, since the test for file links runs only
    // when no reason was found for a directory.
    for (const ListingEntry& entry : listing->entries()) {
        if (auto reason = leftOutDirectory(directory.location, entry)) passOver(entry.hostName, *reason);
        else if (isFileLink(entry)) passOver(entry.hostName, dos::PassedOverReason::FileLink);
    }
    for (const std::string& name : listing->unread()) passOver(name, dos::PassedOverReason::AttributesUnread);
    return listing;
}

// Answers from the held levels and the listing of the last search, without opening anything. False
// only means that these can't tell, not that the file doesn't exist.
bool DosFileSystem::hostPathBelowSearch(const DosPath& path, std::string& host) {
    const std::vector<Level>& held = held_.levels();
    if (!path.endsInName || held.empty() || !held.back().listing) return false;
    const int drive = path.drive < 0 ? currentDrive() : path.drive;
    // Level 0 is the root, so the directories plus the file name are as many as the levels.
    // C:\GAMES\TOOL\A.TXT has 3 components, and the levels are the root, GAMES and TOOL. Component
    // i is therefore compared with level i + 1, and the last one is looked for in the listing.
    if (!path.absolute || drive != held_.drive() || path.components.size() != held.size()) return false;
    for (size_t i = 0; i + 1 < path.components.size(); ++i)
        if (!equalIgnoringAsciiCase(path.components[i], held[i + 1].step.shortName)) return false;
    const ListingEntry* entry = held.back().listing->match(path.components.back());
    if (!entry) return false;
    host = joinHostPath(hostPathOf(openDirectoryOf(drive, held).location), entry->hostName);
    return true;
}

bool DosFileSystem::describeDotEntry(const OpenDirectory& directory, bool parent, ListingEntry& entry) {
    // A drive's root has neither "." nor "..", whatever the host directory behind it has.
    if (directory.location.steps.empty()) return false;
    // A search just read the directory, and its parent when the walk came
    // through it: their "." entries are what is asked.
    if (const DirectoryListing* known = held_.searched(directory, parent)) {
        entry = known->itself();
        return true;
    }
    struct stat info;
    // Asked relative to the open handle, so this is the parent of the directory actually held,
    // even if its path has come to name another.
    if (::fstatat(directory.fd(), parent ? ".." : ".", &info, 0) != 0) return false;
    entry = ListingEntry{};
    entry.attribute = dos::AttributeDirectory;
    describeStat(info, entry);
    return true;
}

std::shared_ptr<const DirectoryListing> DosFileSystem::deletionListing(const OpenDirectory& directory, bool fresh) {
    return deletions_.listing(directory, fresh, [&] {
        return DirectoryListing::read(*directory.handle, hostPathOf(directory.location), reserved_, devices_);
    });
}

// Goes the way of resolveDirectory(), without the path's last name and without taking up the
// levels held for searches.
bool DosFileSystem::deletionDirectory(const DosPath& path, OpenDirectory& directory) {
    return deletions_.directory(path, directory,
                                [&](OpenDirectory& reached) { return resolveDirectory(path, false, reached); });
}

void DosFileSystem::noteShortOfDescriptors(int drive, const std::vector<Level>& levels, size_t steps,
                                           const std::string& hostName) {
    // Must be called while errno still holds the failed open's error, hence saved before anything
    // else. steps counts the levels in the path, root included: 3 adds the host names of levels 1
    // and 2, while 0 or 1 leaves just the root.
    shortOfDescriptors_ = errno;
    unopened_ = mapped(drive).hostRoot();
    for (size_t i = 1; i < steps; ++i) unopened_ = joinHostPath(unopened_, levels[i].step.hostName);
    if (!hostName.empty()) unopened_ = joinHostPath(unopened_, hostName);
}

// Up to three attempts, each after giving back more: first what was read ahead, then the handles
// of the levels above. Other errors return at once. The last level must be open and keeps its
// handle, as the new directory is opened below it. Only the final shortage is noted, which enter()
// and the search then see.
int DosFileSystem::openBelowLevels(int drive, std::vector<Level>& levels, const std::string& hostName) {
    int fd = openBelow(levels.back().handle->fd(), hostName.c_str());
    if (fd >= 0 || !isShortOfDescriptors(errno)) return fd;
    readAhead_.giveBack();
    fd = openBelow(levels.back().handle->fd(), hostName.c_str());
    if (fd >= 0 || !isShortOfDescriptors(errno)) return fd;
    giveBackAncestors(levels);
    fd = openBelow(levels.back().handle->fd(), hostName.c_str());
    if (fd < 0 && isShortOfDescriptors(errno)) noteShortOfDescriptors(drive, levels, levels.size(), hostName);
    return fd;
}

void DosFileSystem::giveBackAncestors(std::vector<Level>& levels) {
    // What a walk before this one kept goes too.
    held_.forget();
    // The last level is left out, since the walk goes on from it.
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        Level& level = levels[i];
        struct stat info;
        if (!level.handle || ::fstat(level.handle->fd(), &info) != 0) continue;
        // The identity is stored before the handle goes, because reopenLast() checks against it. A
        // level that can't be identified keeps its handle.
        level.identity = identityOf(info);
        level.handle.reset();
    }
}

// Needed when ".." or a shorter path ends the list at a level whose handle was given back. Only
// the last level gets its handle back; those opened on the way are let go as soon as the next is
// open, so this needs few descriptors.
bool DosFileSystem::reopenLast(int drive, std::vector<Level>& levels) {
    if (levels.back().handle) return true;
    // From the nearest directory above that is still open, else from the
    // root, each step opened below the one before as the walk first did,
    // and checked to be the directory it was.
    size_t open = levels.size() - 1;
    while (open > 0 && !levels[open - 1].handle) --open;
    // With the root, A and B all given back, open comes down to 0 and the root is opened again
    // first. Were A still open, it would be 2 and only B would be opened, below A.
    std::shared_ptr<const HostHandle> at = open > 0 ? levels[open - 1].handle : nullptr;
    for (size_t i = open; i < levels.size(); ++i) {
        const int fd = i == 0 ? mapped(drive).openRoot()
                              : openBelow(at->fd(), levels[i].step.hostName.c_str());
        if (fd < 0) {
            if (isShortOfDescriptors(errno)) noteShortOfDescriptors(drive, levels, i + 1, "");
            return false;
        }
        at = std::make_shared<const HostHandle>(fd);
        struct stat info;
        // A directory moved or replaced meanwhile has another identity. Failing here keeps the
        // walk from going on in a different directory under the same name.
        if (::fstat(fd, &info) != 0 || identityOf(info) != levels[i].identity) return false;
    }
    levels.back().handle = std::move(at);
    return true;
}

// Handles and listings are passed to read-ahead's retire() instead of being dropped here. depth
// must not exceed the number of levels, as resize() would then add empty ones.
void DosFileSystem::leaveLevels(std::vector<Level>& levels, size_t depth) {
    for (size_t i = depth; i < levels.size(); ++i) {
        readAhead_.retire(std::move(levels[i].handle));
        readAhead_.retire(std::move(levels[i].listing));
    }
    levels.resize(depth);
}

// Unlike enter(), this compares host names exactly, since two names differing only in case can be
// two directories. A level already there is used again without opening it.
bool DosFileSystem::enterByHostName(Walk& walk, int drive, const std::string& hostName) {
    std::vector<Level>& levels = walk.levels;
    if (walk.depth < levels.size() && levels[walk.depth].step.hostName == hostName) {
        ++walk.depth;
        return true;
    }
    // Levels beyond this depth belong to another branch. They go before the last level is used as
    // the parent of the new one.
    levels.resize(walk.depth);
    if (!reopenLast(drive, levels)) return false;
    // Only a directory is a step: the open below refuses anything else, and
    // a link, so the step needs no look at the entry first.
    const OpenDirectory here = openDirectoryOf(drive, levels);
    ListingEntry step;
    step.attribute = dos::AttributeDirectory;
    if (!shortNameByHostName(here, hostName, step.shortName) || isTooDeep(here.location, step)) return false;
    int fd = openBelowLevels(drive, levels, hostName);
    if (fd < 0) return false;
    levels.push_back(Level{PathStep{hostName, step.shortName}, std::make_shared<const HostHandle>(fd), nullptr});
    ++walk.depth;
    return true;
}

bool DosFileSystem::enter(Walk& walk, int drive, std::string_view component) {
    std::vector<Level>& levels = walk.levels;
    if (component == "..") {
        // Depth 1 is the root, and ".." stays there. The level left remains in the list, so A\..\A
        // goes back into A without opening it again.
        if (walk.depth > 1) --walk.depth;
        return true;
    }
    // Short names are upper case: the component written in any case is the same step.
    if (walk.depth < levels.size() && equalIgnoringAsciiCase(levels[walk.depth].step.shortName, component)) {
        ++walk.depth;
        return true;
    }
    // The component isn't the next level, so that one and those below it are another branch. From
    // here on the last level has to be the directory the component is looked for in.
    leaveLevels(levels, walk.depth);
    if (!reopenLast(drive, levels)) return false;
    const OpenDirectory here = openDirectoryOf(drive, levels);
    ListingEntry entry;
    // The walk's own listing of this directory names its subdirectories:
    // the walk goes where its search said (a link put there since is still
    // refused). One made or replaced since is looked up.
    const DirectoryListing* listing = levels.back().listing.get();
    const ListingEntry* listed = listing ? listing->match(component) : nullptr;
    int fd = -1;
    bool planned = false;
    if (listed && !isTooDeep(here.location, *listed) && isEnterable(*listed)) {
        entry = *listed;
        if (walk.search) {
            // Read-ahead is asked by the parent's handle and the host name. If it has the listing,
            // its handle and listing become the new level and no open is needed. If not, planned
            // is still carried over to the level, for searchListing() to pass on.
            ReadAhead::Taken taken = readAhead_.take(here.handle.get(), entry.hostName);
            planned = taken.planned;
            if (taken.listing) {
                levels.push_back(Level{PathStep{entry.hostName, entry.shortName}, std::move(taken.handle),
                                       std::move(taken.listing), true, false});
                ++walk.depth;
                return true;
            }
        }
        fd = openBelowLevels(drive, levels, entry.hostName);
    }
    if (fd < 0) {
        // A shortage already noted ends the walk, for a lookup wouldn't free any descriptors.
        // After any other failure the entry may have been replaced since it was listed, so it is
        // looked up as it is now.
        if (shortOfDescriptors_ != 0) return false;
        if (!lookUp(here, component, entry) || !isEnterable(entry)) return false;
        fd = openBelowLevels(drive, levels, entry.hostName);
        if (fd < 0) return false;
    }
    levels.push_back(Level{PathStep{entry.hostName, entry.shortName}, std::make_shared<const HostHandle>(fd), nullptr,
                           false, planned});
    ++walk.depth;
    return true;
}

bool DosFileSystem::startWalk(int drive, bool relative, bool reuse, Walk& walk) {
    walk = Walk{};
    if (reuse) walk.levels = held_.take(drive);
    if (walk.levels.empty()) {
        Level root;
        if (!openRoot(drive, root)) {
            // Out of descriptors: what was read ahead and what the last
            // search kept open give theirs back.
            if (!isShortOfDescriptors(errno)) return false;
            // Frees what is held outside this walk and tries just once more. A second shortage is
            // noted with the drive's root as the directory that couldn't be opened.
            forgetHeldDirectories();
            if (!openRoot(drive, root)) {
                if (isShortOfDescriptors(errno)) noteShortOfDescriptors(drive, walk.levels, 0, "");
                return false;
            }
        }
        walk.levels.push_back(std::move(root));
    }
    // Levels taken over from the last search don't count as entered yet. With GAMES and TOOL held,
    // C:\GAMES\MAPS matches GAMES, then drops TOOL and opens MAPS.
    walk.depth = 1;
    if (!relative || drive != currentDrive() || workingDirectory_.empty() || driveHolding(workingDirectory_) != drive)
        return true;
    // From the working directory, by its host names; from the root when it
    // has no DOS form.
    for (const auto& name : mapped(drive).namesBelowRoot(workingDirectory_)) {
        if (!enterByHostName(walk, drive, name)) {
            // The levels entered so far stay in the list but no longer count, so the relative path
            // starts at the root.
            walk.depth = 1;
            return true;
        }
    }
    return true;
}

// Tells whether the path names the held home directory, comparing names only. A component may be
// the short name in any letter case or the exact host name. Relative paths and those with ".."
// don't match here and are walked.
bool DosFileSystem::isHomeDirectory(int drive, const DosPath& path, size_t components, TakenStat* now) const {
    const Location& home = homeDirectory_.location;
    if (!homeDirectory_.handle || !path.absolute || drive != home.drive || components != home.steps.size())
        return false;
    for (size_t i = 0; i < components; ++i)
        if (!equalIgnoringAsciiCase(path.components[i], home.steps[i].shortName) &&
            path.components[i] != home.steps[i].hostName)
            return false;
    // Still there: one that was removed is walked to again, and not found.
    struct stat info;
    // A removed directory can still be asked through its open handle, but its link count is 0.
    if (::fstat(homeDirectory_.fd(), &info) != 0 || info.st_nlink == 0) return false;
    if (now) *now = TakenStat{true, info};
    return true;
}

bool DosFileSystem::walk(const DosPath& path, bool wholePath, bool reuse, OpenDirectory& directory,
                         TakenStat* now) {
    const int drive = path.drive < 0 ? currentDrive() : path.drive;
    // With wholePath false the last name is left for the caller: C:\GAMES\*.EXE has 2 components,
    // of which 1 is walked. A path that doesn't end in a name is walked whole either way.
    const size_t components = path.components.size() - (!wholePath && path.endsInName ? 1 : 0);
    // A search doesn't take this shortcut, because its levels have to be built and kept for the
    // next one.
    if (!reuse && isHomeDirectory(drive, path, components, now)) {
        directory = homeDirectory_;
        return true;
    }
    // Fetched before startWalk() takes the held levels away, and handed back to held_ with the new
    // ones.
    const auto previousTop = held_.top();
    shortOfDescriptors_ = 0;
    Walk walk;
    if (!startWalk(drive, !path.absolute, reuse, walk)) return false;
    walk.search = reuse;
    bool reached = true;
    for (size_t i = 0; i < components && reached; ++i) reached = enter(walk, drive, path.components[i]);
    // Cuts off levels that were left by ".." or not entered this time. The level now last may have
    // given its handle back, hence reopenLast() before the result is made.
    leaveLevels(walk.levels, walk.depth);
    reached = reached && reopenLast(drive, walk.levels);
    if (reached) directory = openDirectoryOf(drive, walk.levels);
    if (reached && !reuse && !homeDirectory_.handle && !home_.empty() && hostPathOf(directory.location) == home_)
        homeDirectory_ = directory;
    // Kept even when the path wasn't reached, since the levels entered up to there can still serve
    // the next search.
    if (reuse) {
        // What was checked on the way stays for the next search.
        held_.keep(drive, std::move(walk.levels), previousTop);
    }
    return reached;
}

bool DosFileSystem::resolveDirectory(const DosPath& path, bool wholePath, OpenDirectory& directory,
                                     TakenStat* now) {
    return walk(path, wholePath, false, directory, now);
}

// The last name is left off as the search's pattern. The levels held from the previous search are
// taken up and replaced, which resolveDirectory() doesn't do.
bool DosFileSystem::resolveSearchDirectory(const DosPath& path, OpenDirectory& directory) {
    return walk(path, false, true, directory);
}

// Finds the drive and steps of a host path. All names but the last are entered as directories; the
// last is only looked up in its parent, so it may be a file too.
bool DosFileSystem::locate(const std::string& realHostPath, Location& location) {
    int drive = driveHolding(realHostPath);
    if (drive < 0) return false;
    Walk walk;
    if (!startWalk(drive, false, false, walk)) return false;
    const std::vector<std::string> names = mapped(drive).namesBelowRoot(realHostPath);
    // Written as i + 1 so that an empty list, the drive's root itself, enters nothing; size() - 1
    // would wrap around.
    for (size_t i = 0; i + 1 < names.size(); ++i)
        if (!enterByHostName(walk, drive, names[i])) return false;
    walk.levels.resize(walk.depth);
    if (!reopenLast(drive, walk.levels)) return false;
    OpenDirectory directory = openDirectoryOf(drive, walk.levels);
    if (!names.empty()) {
        ListingEntry entry;
        if (!nameByHostName(directory, names.back(), entry)) return false;
        directory.location.steps.push_back(PathStep{entry.hostName, entry.shortName});
        // The program's directory is held from the first time it is located.
        if (realHostPath == home_ && !homeDirectory_.handle && isEnterable(entry)) {
            // The location already includes the last step while the handle is still the parent's,
            // so the new handle goes with this location. A failed open leaves the home directory
            // unheld, and the location is returned all the same.
            const int fd = openBelow(directory.fd(), entry.hostName.c_str());
            if (fd >= 0) homeDirectory_ = OpenDirectory{directory.location, std::make_shared<const HostHandle>(fd)};
        }
    }
    location = std::move(directory.location);
    return true;
}

} // namespace dosfs
