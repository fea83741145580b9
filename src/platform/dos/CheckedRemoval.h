#pragma once
// Removing one entry of an open directory so that only the object that was
// checked can go. The entry is first renamed to a private name in its
// directory, which nothing else uses; what now has that name is examined
// (identity, kind, size, date, time), and only if it is the object looked up
// and passes is it unlinked or moved to the trash. Anything else is renamed
// back and left alone; should that fail, the caller is told (Stranded). A name can be swapped at any moment before the rename
// without effect: the rename takes one object, and the examination is of it.
#include <string>

#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"

namespace dosfs {

enum class RemovalOutcome {
    Removed,
    NameMissing, // nothing holds the entry's name any more
    OtherFile,   // another object than the one listed holds the name
    Refused,     // a directory, a read-only file, a file in use, a host refusal
    Stranded,    // moved aside, and the move back failed: it keeps the private name
};

// entry: the directory's entry as it was looked up (its host name and
// identity); listed: what the object must still be, or null for any file;
// asideName: the private name to move it aside to, which nothing holds.
RemovalOutcome removeChecked(DosFileSystem& fileSystem, const OpenDirectory& directory, const ListingEntry& entry,
                             const dos::ListedEntry* listed, bool toTrash, const std::string& asideName);

} // namespace dosfs
