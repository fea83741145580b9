// What killed runs of removals left: records of runs that no program works
// on any more, finished or undone file by file, and the hidden names of the
// program's own removals.
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/HostHandle.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/RemovalNames.h"
#include "platform/dos/RemovalRecord.h"
#include "platform/dos/RemovalVerdict.h"
#include "platform/dos/RenameWithoutReplacing.h"
#include "platform/dos/Trash.h"
#include "platform/dos/WalkStep.h"

namespace {

using dosfs::DosFileSystem;

// The directory of a host path without links, "/" first; -1 when it can't be opened.
int openHostDirectory(const std::string& path) {
    if (path.empty() || path[0] != '/') return -1;
    dosfs::HostHandle here(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (size_t start = 1; here.isOpen() && start < path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) here = dosfs::HostHandle(dosfs::openBelow(here.fd(), path.substr(start, slash - start).c_str()));
        start = slash + 1;
    }
    return here.release();
}

// The file back under its name or, when that is taken, NAME~N.EXT.
bool putBack(DosFileSystem& fileSystem, int directoryFd, const dosfs::RecordedRemoval& file, const std::string& aside) {
    const std::string hostPath = dosfs::joinHostPath(file.directory, file.hostName);
    if (dosfs::renameWithoutReplacing(directoryFd, aside.c_str(), directoryFd, file.hostName.c_str())) return true;
    for (unsigned n = 1; errno == EEXIST && n < 10000; ++n) {
        const std::string other = dosfs::numberedName(file.hostName, n);
        if (dosfs::renameWithoutReplacing(directoryFd, aside.c_str(), directoryFd, other.c_str())) {
            fileSystem.deletions().noteRelocated({hostPath, dosfs::joinHostPath(file.directory, other), false});
            return true;
        }
    }
    fileSystem.deletions().noteRelocated({hostPath, dosfs::joinHostPath(file.directory, aside), true});
    return false;
}

// True when nothing of the file is left under its hidden name.
bool finishFile(DosFileSystem& fileSystem, const dosfs::RemovalRecord& record, const std::string& id, size_t index) {
    const dosfs::RecordedRemoval& file = record.files[index];
    const dosfs::HostHandle directory(openHostDirectory(file.directory));
    if (!directory.isOpen()) return false;
    const std::string aside = dosfs::runAsideName(id, index);
    struct stat held;
    if (::fstatat(directory.fd(), aside.c_str(), &held, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    const std::string hostPath = dosfs::joinHostPath(file.directory, file.hostName);
    // A move to the trash cut short leaves its info file without the file.
    if (record.trash) dosfs::removeUnfiledTrashInfo(hostPath, held.st_dev);
    dosfs::ListingEntry now;
    const bool passes = dosfs::DirectoryListing::describeNow(directory.fd(), file.directory, aside, fileSystem.reserved(),
                                                             fileSystem.devices(), now) &&
                        dosfs::removalVerdict(now, &file.listed) == dosfs::RemovalVerdict::Removable;
    // The user asked for it to go, and it is still the row's file.
    if (passes && (record.trash ? dosfs::moveToTrash(directory.fd(), aside, hostPath)
                                : ::unlinkat(directory.fd(), aside.c_str(), 0) == 0))
        return true;
    return putBack(fileSystem, directory.fd(), file, aside);
}

void finishRecord(DosFileSystem& fileSystem, int directoryFd, const std::string& name, const std::string& id) {
    const dosfs::HostHandle recordFile(::openat(directoryFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // Held: its run is still at work. Without locks (ENOLCK) no run can say so.
    if (!recordFile.isOpen() || (::flock(recordFile.fd(), LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK)) return;
    struct stat open, named;
    if (::fstat(recordFile.fd(), &open) != 0 || !S_ISREG(open.st_mode) ||
        ::fstatat(directoryFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || open.st_ino != named.st_ino ||
        open.st_dev != named.st_dev)
        return;
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(recordFile.fd(), buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(got));
    // A record not whole was cut short before the run's first removal.
    dosfs::RemovalRecord record;
    bool finished = true;
    if (dosfs::decodeRemovalRecord(bytes, record))
        for (size_t i = 0; i < record.files.size(); ++i) finished = finishFile(fileSystem, record, id, i) && finished;
    if (finished) ::unlinkat(directoryFd, name.c_str(), 0);
}

} // namespace

namespace dos {

void finishLeftRemovals(const char* recordDirectory) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::OpenDirectory directory;
    dosfs::TakenStat now;
    if (!fileSystem.resolveDirectory(dosfs::parseDosPath(recordDirectory), true, directory, &now)) return;
    std::string id;
    for (const std::string& name : fileSystem.namesNow(directory, &now))
        if (dosfs::runIdOfRecord(name, id)) finishRecord(fileSystem, directory.fd(), name, id);
    fileSystem.forgetHeldDirectories();
}

void removeOwnLeftovers(const char* directory) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    dosfs::OpenDirectory open;
    dosfs::TakenStat now;
    if (!fileSystem.resolveDirectory(dosfs::parseDosPath(directory), true, open, &now)) return;
    for (const std::string& name : fileSystem.namesNow(open, &now))
        if (name.starts_with(dosfs::OwnAsidePrefix)) ::unlinkat(open.fd(), name.c_str(), 0);
    fileSystem.forgetHeldDirectories();
}

} // namespace dos
