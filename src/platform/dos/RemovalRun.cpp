// A run of removals of listed files (a Del, a purge): first each file's host
// name from one listing of its directory, then the record of the run on the
// disk, then the removals, each under a hidden name the record accounts for.
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/CheckedRemoval.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/RemovalNames.h"
#include "platform/dos/RemovalRecord.h"
#include "platform/dos/WildcardMatch.h"
#include "platform/dos/WriteAll.h"

namespace {

using dosfs::DosFileSystem;
using dosfs::ListingEntry;
using dosfs::OpenDirectory;

// A file of the run as the listing of its directory showed it (a purge
// holds one for each tagged file, so it keeps no more than it needs).
struct Planned {
    int status = dos::ErrorAccessDenied; // while it isn't named
    bool named = false;
    size_t recorded = 0; // its index in the record
    ListingEntry entry;
};

bool holdsIdentity(const dosfs::DirectoryListing& listing, const dos::EntryIdentity& identity) {
    for (const ListingEntry& entry : listing.entries())
        if (entry.identity.device == identity.device && entry.identity.inode == identity.inode) return true;
    return false;
}

// Without its name in the directory: gone only when no entry is the file
// (an alias that moved to another entry leaves it there).
int statusWithoutName(const dosfs::DirectoryListing* listing, const dos::ListedEntry& listed) {
    if (!listing) return dos::ErrorAccessDenied;
    return listed.identityKnown && holdsIdentity(*listing, listed.identity) ? dos::ErrorAccessDenied
                                                                             : dos::ErrorFileNotFound;
}

// The file's entry as its directory shows it, and the directory's host path.
std::string plan(DosFileSystem& fileSystem, const dos::ListedRemoval& file, bool alone, Planned& planned) {
    const dosfs::DosPath path = dosfs::parseDosPath(file.path);
    planned.status = dos::ErrorFileNotFound;
    if (!path.endsInName || dosfs::hasWildcard(path.components.back())) return {};
    OpenDirectory directory;
    if (!fileSystem.deletionDirectory(path, directory)) {
        planned.status = dos::ErrorPathNotFound;
        return {};
    }
    // A run of one (a Del) looks its name up; a purge lists each directory once.
    std::shared_ptr<const dosfs::DirectoryListing> listing;
    if (alone) {
        planned.named = fileSystem.lookUp(directory, path.components.back(), planned.entry);
        if (!planned.named) listing = fileSystem.deletionListing(directory, true);
    } else {
        listing = fileSystem.deletionListing(directory);
        const ListingEntry* match = listing ? listing->match(path.components.back()) : nullptr;
        planned.named = match != nullptr;
        if (match) planned.entry = *match;
    }
    if (!planned.named) {
        planned.status = statusWithoutName(listing.get(), file.listed);
        return {};
    }
    planned.entry.shortName.clear();
    return fileSystem.hostPathOf(directory.location);
}

// The record of a run in its directory, locked from before it is written
// until the run is over.
class RunRecord {
public:
    ~RunRecord() {
        if (fd_ >= 0) ::close(fd_);
    }
    // False, with nothing left, when it can't be made and put on the disk.
    bool write(DosFileSystem& fileSystem, const char* recordDirectory, const std::string& bytes) {
        if (!fileSystem.resolveDirectory(dosfs::parseDosPath(recordDirectory), true, directory_)) return false;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            id_ = fileSystem.deletions().nextRunId();
            name_ = dosfs::runRecordName(id_);
            fd_ = ::openat(directory_.fd(), name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0 && errno != EEXIST) return false;
            if (fd_ < 0) continue;
            // A file system without locks (ENOLCK) keeps the record unlocked.
            if (::flock(fd_, LOCK_EX) != 0 && errno != ENOLCK) {
                remove();
                return false;
            }
            // A start's recovery may have taken a record not yet locked for an
            // empty one and removed it: the name must still be this file.
            if (!stillNamed()) {
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ >= 0 && dosfs::writeAll(fd_, bytes) && ::fsync(fd_) == 0 && ::fsync(directory_.fd()) == 0) return true;
        remove();
        return false;
    }
    const std::string& id() const { return id_; }
    void remove() {
        if (fd_ < 0) return;
        ::unlinkat(directory_.fd(), name_.c_str(), 0);
        ::close(fd_);
        fd_ = -1;
    }

private:
    bool stillNamed() const {
        struct stat open, named;
        return ::fstat(fd_, &open) == 0 && ::fstatat(directory_.fd(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    }
    OpenDirectory directory_;
    std::string id_;
    std::string name_;
    int fd_ = -1;
};

int removePlanned(DosFileSystem& fileSystem, const std::string& id, Planned& planned, dos::ListedRemoval& file) {
    if (!planned.named) return planned.status;
    OpenDirectory directory;
    if (!fileSystem.deletionDirectory(dosfs::parseDosPath(file.path), directory)) return dos::ErrorPathNotFound;
    const std::string aside = dosfs::runAsideName(id, planned.recorded);
    switch (dosfs::removeChecked(fileSystem, directory, planned.entry, &file.listed, fileSystem.trash(), aside)) {
    case dosfs::RemovalOutcome::Removed: return 0;
    case dosfs::RemovalOutcome::NameMissing:
        // The directory changed since it was listed, so it is read again.
        return statusWithoutName(fileSystem.deletionListing(directory, true).get(), file.listed);
    case dosfs::RemovalOutcome::Stranded: {
        const std::string here = fileSystem.hostPathOf(directory.location);
        file.hostPath = dosfs::joinHostPath(here, planned.entry.hostName);
        file.strandedAs = dosfs::joinHostPath(here, aside);
        fileSystem.deletions().noteRelocated({file.hostPath, file.strandedAs, true});
        return dos::ErrorAccessDenied;
    }
    case dosfs::RemovalOutcome::OtherFile:
    case dosfs::RemovalOutcome::Refused: return dos::ErrorAccessDenied;
    }
    return dos::ErrorAccessDenied;
}

} // namespace

namespace dos {

int removeListedFiles(const char* recordDirectory, std::vector<ListedRemoval>& files,
                      const std::function<void(size_t done)>& afterEach) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    fileSystem.deletions().begin();
    std::vector<Planned> planned(files.size());
    std::string bytes;
    {
        dosfs::RemovalRecord record;
        record.trash = fileSystem.trash();
        record.files.reserve(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            std::string directory = plan(fileSystem, files[i], files.size() == 1, planned[i]);
            if (!planned[i].named) continue;
            planned[i].recorded = record.files.size();
            record.files.push_back({files[i].row, files[i].listed, std::move(directory), planned[i].entry.hostName});
        }
        if (!record.files.empty()) bytes = dosfs::encodeRemovalRecord(record);
    }
    // Without its record nothing is moved aside: a kill could leave it hidden.
    RunRecord written;
    const bool recorded = bytes.empty() || written.write(fileSystem, recordDirectory, bytes);
    bool stranded = false;
    for (size_t i = 0; i < files.size(); ++i) {
        files[i].status = recorded ? removePlanned(fileSystem, written.id(), planned[i], files[i])
                                   : planned[i].named ? ErrorAccessDenied : planned[i].status;
        stranded = stranded || !files[i].strandedAs.empty();
        if (afterEach) afterEach(i);
    }
    fileSystem.deletions().end();
    if (!recorded) return ErrorWriteFault;
    // A file left under its hidden name keeps the record, for a later start.
    if (!stranded) written.remove();
    return 0;
}

std::vector<RelocatedFile> relocatedFiles() { return dosfs::installedFileSystem().deletions().relocated(); }

} // namespace dos
