/*
 * Judges an entry twice, with a rename in between: once as the listing described it, and again as
 * the object the rename really took hold of. Both judgements come from removalVerdict and become
 * outcomes through outcomeOf. After the rename, the object either goes for good or is renamed
 * back, so each later failure sets an outcome and falls through to that step.
 */
#include "platform/dos/CheckedRemoval.h"
#include "platform/dos/CheckedRemovalTestSeam.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/HostPaths.h"
#include "platform/dos/OpenFiles.h"
#include "platform/dos/RemovalVerdict.h"
#include "platform/dos/RenameWithoutReplacing.h"
#include "platform/dos/Trash.h"

namespace dosfs {

namespace {

// Created on first call and returned by reference, so setBeforeRemoval assigns the same function
// object that removeChecked tests and calls.
std::function<void(const std::string&, const std::string&)>& beforeRemoval() {
    static std::function<void(const std::string&, const std::string&)> hook;
    return hook;
}

RemovalOutcome outcomeOf(RemovalVerdict verdict) {
    switch (verdict) {
    case RemovalVerdict::Removable: return RemovalOutcome::Removed;
    case RemovalVerdict::Refused: return RemovalOutcome::Refused;
    case RemovalVerdict::OtherFile: return RemovalOutcome::OtherFile;
    }
    // Reached only by a value outside the enumeration, which then counts as a refusal and not as
    // leave to remove.
    return RemovalOutcome::Refused;
}

} // namespace

void setBeforeRemoval(std::function<void(const std::string&, const std::string&)> hook) {
    beforeRemoval() = std::move(hook);
}

RemovalOutcome removeChecked(DosFileSystem& fileSystem, const OpenDirectory& directory, const ListingEntry& entry,
                             const dos::ListedEntry* listed, bool toTrash, const std::string& asideName) {
    const RemovalVerdict looked = removalVerdict(entry, listed);
    if (looked != RemovalVerdict::Removable) return outcomeOf(looked);

    const std::string directoryPath = fileSystem.hostPathOf(directory.location);
    if (beforeRemoval()) beforeRemoval()(directoryPath, entry.hostName);

    const int fd = directory.fd();
    fileSystem.forgetHeldDirectories();
    if (!renameWithoutReplacing(fd, entry.hostName.c_str(), fd, asideName.c_str()))
        return errno == ENOENT ? RemovalOutcome::NameMissing : RemovalOutcome::Refused;

    // What was moved is examined, not what the name held a moment before.
    ListingEntry moved;
    // Starts as OtherFile, so a failed description and a differing identity both skip the removal
    // and go to the rename back.
    RemovalOutcome outcome = RemovalOutcome::OtherFile;
    if (DirectoryListing::describeNow(fd, directoryPath, asideName, fileSystem.reserved(), fileSystem.devices(),
                                      moved) &&
        moved.identity == entry.identity) {
        outcome = outcomeOf(removalVerdict(moved, listed));
        // A file in use, as SHARE keeps it: the program's open tables and temporary files.
        if (outcome == RemovalOutcome::Removed && OpenFiles::instance().holds(moved.identity))
            outcome = RemovalOutcome::Refused;
    }
    if (outcome == RemovalOutcome::Removed) {
        // ENOENT counts as gone for the unlink alone; the trash reports its own success, and is
        // given the original path because the object now bears the private name.
        const bool gone = toTrash ? moveToTrash(fd, asideName, joinHostPath(directoryPath, entry.hostName))
                                  : ::unlinkat(fd, asideName.c_str(), 0) == 0 || errno == ENOENT;
        if (gone) return RemovalOutcome::Removed;
        outcome = RemovalOutcome::Refused;
    }
    // Back under its name. Should something have taken the name meanwhile,
    // the object keeps the private name: nothing is replaced or removed.
    if (renameWithoutReplacing(fd, asideName.c_str(), fd, entry.hostName.c_str()) || errno == ENOENT) return outcome;
    return RemovalOutcome::Stranded;
}

} // namespace dosfs
