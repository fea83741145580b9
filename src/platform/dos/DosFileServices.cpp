// The file-system half of the DOS services over the emulated drives.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdio_ext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/AttributeMask.h"
#include "platform/dos/CheckedRemoval.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/OpenFiles.h"
#include "platform/dos/ProgramName.h"
#include "platform/dos/ProgramRunner.h"
#include "platform/dos/RenameWithoutReplacing.h"
#include "platform/dos/SearchTable.h"
#include "platform/dos/WalkStep.h"
#include "platform/dos/WildcardMatch.h"
#include "platform/video/Codepage437.h"

namespace dos {

using dosfs::DosFileSystem;
using dosfs::ListingEntry;
using dosfs::Location;
using dosfs::OpenDirectory;

// One table serves the whole program, made at first use, so that findNext and foundIdentity reach
// what findFirst stored for the same search area.
static dosfs::SearchTable& searches() {
    static dosfs::SearchTable table;
    return table;
}

uint8_t currentDrive() { return static_cast<uint8_t>(dosfs::installedFileSystem().currentDrive()); }

bool currentDirectory(uint8_t drive, char* buffer64) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    int which = drive == 0 ? fileSystem.currentDrive() : drive - 1;
    Location location;
    if (!fileSystem.currentDirectory(which, location)) return false;
    std::string path = fileSystem.dosPathOf(location).substr(3);
    if (path.size() > 63) return false;
    std::memcpy(buffer64, path.c_str(), path.size() + 1);
    return true;
}

static dosfs::SearchResult resultOf(const ListingEntry& entry, std::string_view name) {
    dosfs::SearchResult result;
    result.attribute = entry.attribute;
    result.time = entry.stamp.time;
    result.date = entry.stamp.date;
    result.size = entry.size;
    result.wholeSize = entry.wholeSize;
    result.identity = EntryIdentity{static_cast<uint64_t>(entry.identity.device), static_cast<uint64_t>(entry.identity.inode)};
    std::memcpy(result.name, name.data(), std::min(name.size(), sizeof result.name - 1));
    // Views of names the search's holder keeps (the listing, the entry).
    result.hostName = entry.hostName.empty() ? name : std::string_view(entry.hostName);
    return result;
}

// "." or ".." of a directory below a root: the directory itself or its parent.
static bool dotEntry(DosFileSystem& fileSystem, const OpenDirectory& directory, const char* name,
                     dosfs::SearchResult& result) {
    ListingEntry entry;
    if (!fileSystem.describeDotEntry(directory, std::strcmp(name, "..") == 0, entry)) return false;
    result = resultOf(entry, name);
    result.hostName = name; // a string of the program's, not of the copied entry
    return true;
}

// Every entry of a listing that a wildcard pattern and the mask admit, with
// "." and ".." first below a root, as DOS shows them.
// A walk entering the directory leaves its links to files out.
static std::vector<dosfs::SearchResult> wildcardResults(DosFileSystem& fileSystem, const OpenDirectory& directory,
                                                        const dosfs::DirectoryListing& listing,
                                                        const std::string& pattern, uint8_t attributeMask,
                                                        bool entering) {
    std::vector<dosfs::SearchResult> results;
    results.reserve(listing.entries().size() + 2);
    if (!directory.location.steps.empty() && dosfs::matchesAttributeMask(AttributeDirectory, attributeMask)) {
        for (const char* dot : {".", ".."}) {
            dosfs::SearchResult result;
            if (dosfs::matchesWildcard(pattern, dot) && dotEntry(fileSystem, directory, dot, result))
                results.push_back(result);
        }
    }
    const size_t below = DosFileSystem::lengthBelowRoot(directory.location);
    for (const ListingEntry& entry : listing.entries()) {
        if (!dosfs::matchesAttributeMask(entry.attribute, attributeMask)) continue;
        if (entering && dosfs::isFileLink(entry)) continue;
        if (!dosfs::matchesWildcard(pattern, entry.shortName)) continue;
        if (dosfs::isTooDeep(below, entry, dosfs::walkDirectoryLimit())) continue;
        results.push_back(resultOf(entry, entry.shortName));
    }
    return results;
}

// Find first, by a build's walk entering the directory (entering) or not.
static int startSearch(const char* pattern, uint8_t attributeMask, DirectorySearch& dta, bool entering) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::DosPath path = dosfs::parseDosPath(pattern ? pattern : "");
    const std::string name = path.endsInName ? path.components.back() : std::string();
    const bool wildcard = !name.empty() && dosfs::hasWildcard(name);
    OpenDirectory directory;
    dosfs::TakenStat now;
    // A walk's searches take the directories it holds open; a name is looked up from the root now.
    if (!(wildcard || entering ? fileSystem.resolveSearchDirectory(path, directory)
                               : fileSystem.resolveDirectory(path, false, directory, &now))) {
        searches().start({}, dta);
        // Short of descriptors even after giving back what it held: the
        // walk passes the directory over, and says why.
        if (!entering || fileSystem.walkShortOfDescriptors() == 0) return ErrorPathNotFound;
        fileSystem.walkRecord().passOver(fileSystem.unopenedDirectory(),
                                         fileSystem.walkShortOfDescriptors() == ENFILE
                                             ? PassedOverReason::TooManyOpenFilesInSystem
                                             : PassedOverReason::TooManyOpenFiles);
        return ErrorAccessDenied;
    }
    std::vector<dosfs::SearchResult> results;
    std::shared_ptr<const void> holder;
    if (entering || wildcard) {
        auto listing = entering ? fileSystem.enterWalkDirectory(directory) : fileSystem.searchListing(directory);
        if (!listing) { // passed over by the walk, or gone since its parent was listed
            searches().start({}, dta);
            return entering ? ErrorAccessDenied : ErrorPathNotFound;
        }
        if (wildcard) results = wildcardResults(fileSystem, directory, *listing, name, attributeMask, entering);
        holder = std::move(listing);
    }
    if (!wildcard && !name.empty()) {
        auto entry = std::make_shared<ListingEntry>();
        if (fileSystem.lookUp(directory, name, *entry, &now) &&
            dosfs::matchesAttributeMask(entry->attribute, attributeMask))
            results.push_back(resultOf(*entry, entry->shortName));
        holder = std::move(entry);
    }
    return searches().start(std::move(results), dta, std::move(holder));
}

int findFirst(const char* pattern, uint8_t attributeMask, DirectorySearch& dta) {
    return startSearch(pattern, attributeMask, dta, false);
}

int findFirstEntering(const char* pattern, uint8_t attributeMask, DirectorySearch& dta) {
    return startSearch(pattern, attributeMask, dta, true);
}

int findNext(DirectorySearch& dta) { return searches().next(dta); }

// The directory and the entry a DOS path names, as they are now; 0 or the DOS error.
static int resolveEntry(const char* dosPath, OpenDirectory& directory, ListingEntry& entry, std::string& name) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::DosPath path = dosfs::parseDosPath(dosPath ? dosPath : "");
    dosfs::TakenStat now;
    if (!fileSystem.resolveDirectory(path, false, directory, &now)) return ErrorPathNotFound;
    if (!path.endsInName) return ErrorFileNotFound;
    name = path.components.back();
    return fileSystem.lookUp(directory, name, entry, &now) ? 0 : ErrorFileNotFound;
}

// An existing file named without wildcards, as delete and rename take it.
static int resolveNamedFile(const char* dosPath, OpenDirectory& directory, ListingEntry& entry) {
    std::string name;
    int status = resolveEntry(dosPath, directory, entry, name);
    // A host name may itself contain * or ?, so the lookup can succeed for one. Here it is still
    // taken as a pattern and refused.
    if (status == 0 && dosfs::hasWildcard(name)) status = ErrorFileNotFound;
    return status;
}

static int statusOf(dosfs::RemovalOutcome outcome) {
    switch (outcome) {
    case dosfs::RemovalOutcome::Removed: return 0;
    case dosfs::RemovalOutcome::NameMissing: return ErrorFileNotFound;
    case dosfs::RemovalOutcome::OtherFile:
    case dosfs::RemovalOutcome::Stranded:
    case dosfs::RemovalOutcome::Refused: return ErrorAccessDenied;
    }
    return ErrorAccessDenied;
}

static int removeNamedFile(const char* path, bool own) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    OpenDirectory directory;
    ListingEntry entry;
    const int status = resolveNamedFile(path, directory, entry);
    if (status != 0) return status;
    // Everything is done in the directory that was walked to, by the name
    // found there: a link swapped in above it can't send this elsewhere.
    const std::string asideName = fileSystem.deletions().nextAsideName(own);
    const bool toTrash = !own && fileSystem.trash();
    const bool current = fileSystem.ownChangeStarts(directory);
    const dosfs::RemovalOutcome outcome = dosfs::removeChecked(fileSystem, directory, entry, nullptr, toTrash, asideName);
    // Any other outcome may be another's doing too: the names are read again.
    if (outcome == dosfs::RemovalOutcome::Removed) fileSystem.ownChangeMade(directory, current, entry.hostName, "");
    return statusOf(outcome);
}

int deleteFile(const char* path) { return removeNamedFile(path, false); }

int deleteOwnFile(const char* path) { return removeNamedFile(path, true); }

// Gives the identity that resultOf stored with the result, the kind deleteListedFile compares
// through its listed argument.
bool foundIdentity(const DirectorySearch& area, EntryIdentity& identity) {
    return searches().lastIdentity(area, identity);
}

bool foundHostName(const DirectorySearch& area, std::string& hostName) {
    return searches().lastHostName(area, hostName);
}

bool foundWholeSize(const DirectorySearch& area, uint64_t& size) { return searches().lastWholeSize(area, size); }

std::string shownText(std::string_view hostText) { return video::textOfUtf8(hostText); }

bool directoryIdentity(const char* dosPath, EntryIdentity& identity) {
    OpenDirectory directory;
    if (!dosfs::installedFileSystem().resolveDirectory(dosfs::parseDosPath(dosPath ? dosPath : ""), true, directory))
        return false;
    struct stat info;
    if (::fstat(directory.fd(), &info) != 0) return false;
    const dosfs::FileIdentity found = dosfs::identityOf(info);
    identity = EntryIdentity{static_cast<uint64_t>(found.device), static_cast<uint64_t>(found.inode)};
    return true;
}

// open(2) flags for a C stream mode; false for a mode that isn't one.
static bool openFlags(const char* mode, int& flags, bool& creates) {
    if (!mode) return false;
    // The plus may stand anywhere, so r+b and rb+ both open for update. Other letters after the
    // first have no effect on the flags.
    bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; creates = false; return true;
    // For example, w+ gives O_RDWR with O_CREAT and O_TRUNC, while r+ gives O_RDWR alone and so
    // needs an existing file.
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; creates = true; return true;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; creates = true; return true;
    default: return false;
    }
}

// Bytes from 0x80 up are accepted, so UTF-8 names pass. The unsigned type matters: as signed
// values they would fall below 0x20 and be refused.
static bool isCreatableName(const std::string& name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == '*' || c == '?' || c == 0x7f) return false;
    return !name.empty();
}

int renameFile(const char* from, const char* to) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    OpenDirectory sourceDirectory;
    ListingEntry entry;
    int status = resolveNamedFile(from, sourceDirectory, entry);
    if (status != 0) return status;
    if (entry.attribute & AttributeDirectory) return ErrorAccessDenied;

    dosfs::DosPath target = dosfs::parseDosPath(to ? to : "");
    OpenDirectory targetDirectory;
    if (!fileSystem.resolveDirectory(target, false, targetDirectory)) return ErrorPathNotFound;
    if (!target.endsInName || targetDirectory.location.drive != sourceDirectory.location.drive)
        return ErrorAccessDenied;
    const std::string& newName = target.components.back();
    if (dosfs::hasWildcard(newName) || !isCreatableName(newName)) return ErrorAccessDenied;
    ListingEntry existing;
    if (fileSystem.lookUp(targetDirectory, newName, existing)) return ErrorAccessDenied;

    const bool current =
        sourceDirectory.handle == targetDirectory.handle && fileSystem.ownChangeStarts(sourceDirectory);
    // Never over an entry DOS doesn't show, nor one made meanwhile.
    if (!dosfs::renameWithoutReplacing(sourceDirectory.fd(), entry.hostName.c_str(), targetDirectory.fd(),
                                       newName.c_str()))
        status = errno == ENOENT ? ErrorFileNotFound : ErrorAccessDenied;
    else
        fileSystem.ownChangeMade(sourceDirectory, current, entry.hostName, newName);
    fileSystem.forgetHeldDirectories();
    return status;
}

std::FILE* openStream(const char* path, const char* mode) {
    int flags = 0;
    bool creates = false;
    if (!openFlags(mode, flags, creates)) return nullptr;
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    OpenDirectory directory;
    ListingEntry entry;
    std::string name;
    int status = resolveEntry(path, directory, entry, name);
    std::string hostName;
    const bool writes = (flags & (O_WRONLY | O_RDWR)) != 0;
    if (status == 0) {
        if (entry.attribute & AttributeDirectory) return nullptr;
        // As on DOS, a read-only file opens for reading only.
        if ((entry.attribute & AttributeReadOnly) && writes) return nullptr;
        hostName = entry.hostName;
        // Nothing is ever written through a link; reading one reads its target.
        if (writes) flags |= O_NOFOLLOW;
    } else if (status == ErrorFileNotFound && creates && isCreatableName(name)) {
        hostName = name;
        flags |= O_EXCL | O_NOFOLLOW;
    } else {
        return nullptr;
    }

    const bool made = (flags & O_EXCL) != 0;
    const bool current = made && fileSystem.ownChangeStarts(directory);
    // Never waits on a fifo that took the name meanwhile.
    int fd = ::openat(directory.fd(), hostName.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (made) fileSystem.ownChangeMade(directory, current, "", hostName);
    if (flags & O_CREAT) fileSystem.forgetHeldDirectories();
    struct stat info;
    // The status flags are those it was opened with, less O_NONBLOCK.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        ::close(fd);
        return nullptr;
    }
    dosfs::OpenFiles::instance().add(fd, info);
    return stream;
}

int64_t streamLength(std::FILE* stream) {
    // What the stream holds back counts: it goes out first, as a seek to the end would send it.
    if (!stream || (__fpending(stream) > 0 && std::fflush(stream) != 0)) return -1;
    struct stat info;
    return ::fstat(::fileno(stream), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int closeStream(std::FILE* stream) {
    // Has to come before fclose: once closed, the number can be given to another file, and the
    // entry would then stand for that one.
    dosfs::OpenFiles::instance().remove(::fileno(stream));
    return std::fclose(stream);
}

bool hostPath(const char* dosPath, std::string& host) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::DosPath path = dosfs::parseDosPath(dosPath ? dosPath : "");
    OpenDirectory directory;
    if (!path.endsInName) {
        if (!fileSystem.resolveDirectory(path, true, directory)) return false;
        host = fileSystem.hostPathOf(directory.location);
        return true;
    }
    ListingEntry entry;
    std::string name;
    if (resolveEntry(dosPath, directory, entry, name) != 0) return false;
    host = dosfs::joinHostPath(fileSystem.hostPathOf(directory.location), entry.hostName);
    return true;
}

bool hostPathsIn(const char* dosDirectory, const std::vector<std::string>& names, std::vector<std::string>& hostPaths) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::DosPath path = dosfs::parseDosPath(dosDirectory ? dosDirectory : "");
    OpenDirectory directory;
    if (path.endsInName || !fileSystem.resolveDirectory(path, true, directory)) return false;
    const std::string hostDirectory = fileSystem.hostPathOf(directory.location);
    const auto listing = fileSystem.searchListing(directory);
    hostPaths.assign(names.size(), std::string());
    for (size_t i = 0; i < names.size(); ++i) {
        const ListingEntry* listed = listing ? listing->match(names[i]) : nullptr;
        ListingEntry entry;
        // Not in the listing: asked on its own, as hostPath asks.
        if (!listed && fileSystem.lookUp(directory, names[i], entry)) listed = &entry;
        if (listed) hostPaths[i] = dosfs::joinHostPath(hostDirectory, listed->hostName);
    }
    return true;
}

bool hostPathText(const char* dosPath, std::string& text) {
    std::string host;
    if (!hostPath(dosPath, host)) return false;
    text = shownText(host);
    return true;
}


bool matchesWildcard(const char* pattern, const char* shortName) {
    // A null pattern or name counts as an empty one.
    return dosfs::matchesWildcard(pattern ? pattern : "", shortName ? shortName : "");
}

int execute(const char* program, const char* const* arguments) { return dosfs::runProgram(program, arguments); }

// A null program is simply not an interpreter.
bool isCommandInterpreter(const char* program) { return program && dosfs::isCommandInterpreter(program); }

} // namespace dos
