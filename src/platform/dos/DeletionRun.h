#pragma once
// The bookkeeping of the program's deletions: while deletions run together
// (a purge), the directory walked to and the names read for the files before
// a file serve it too when it lies there; the private names removals move
// entries aside to and the ids of their runs; and the files they left under
// another name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DosServices.h"
#include "platform/dos/DirectoryListing.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/OpenDirectory.h"

namespace dosfs {

class DeletionRun {
public:
    void begin() { running_ = true; }
    // What the run kept goes; the names and ids given stay used.
    void end();
    bool running() const { return running_; }

    // The directory of a path for a deletion: in a run the one walked to for
    // the files before it when they lay there too, else walkTo's, which a run
    // keeps. False when it can't be reached.
    bool directory(const DosPath& path, OpenDirectory& directory,
                   const std::function<bool(OpenDirectory&)>& walkTo);
    // The listing deletions in an open directory take names from: in a run
    // the one kept for this directory (unless fresh), else read's, which a
    // run keeps. Null when it can't be read.
    std::shared_ptr<const DirectoryListing> listing(const OpenDirectory& directory, bool fresh,
                                                    const std::function<std::shared_ptr<const DirectoryListing>()>& read);

    // A new private name for a removal to move an entry aside to: hidden,
    // of this process, never used before; those of the program's own files
    // (own) have a prefix of their own, which a start's clean-up removes.
    std::string nextAsideName(bool own);
    // A new id for a run of removals, of this process, never used before.
    std::string nextRunId();

    // The files removals left under another name or a hidden one.
    void noteRelocated(dos::RelocatedFile file) { relocated_.push_back(std::move(file)); }
    const std::vector<dos::RelocatedFile>& relocated() const { return relocated_; }
    void forgetRelocated() { relocated_.clear(); }

private:
    bool running_ = false;
    unsigned asideSerial_ = 0;
    unsigned runSerial_ = 0;
    std::vector<dos::RelocatedFile> relocated_;
    std::string directoryPath_; // the DOS path up to the file's name
    OpenDirectory directory_;
    // The directory, held open, whose listing deletions take names from.
    std::shared_ptr<const HostHandle> listingOf_;
    std::shared_ptr<const DirectoryListing> listing_;
};

} // namespace dosfs
