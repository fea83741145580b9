#pragma once
// Whether an entry, as it is now, is one a delete may take.
#include "platform/DosServices.h"
#include "platform/dos/DirectoryListing.h"

namespace dosfs {

enum class RemovalVerdict {
    Removable,
    Refused,    // a directory or a read-only file: never removed
    OtherFile,  // not the file that was listed
};

// listed null: any file (as INT 21h 41h takes one). Otherwise the entry must
// have the listed size, date and time, and the listed identity when that is
// known.
RemovalVerdict removalVerdict(const ListingEntry& now, const dos::ListedEntry* listed);

} // namespace dosfs
