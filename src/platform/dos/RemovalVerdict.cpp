/*
 * Compares an entry's present state with what a listing recorded, and only then asks whether its
 * kind lets it be removed.
 */
#include "platform/dos/RemovalVerdict.h"

namespace dosfs {

RemovalVerdict removalVerdict(const ListingEntry& now, const dos::ListedEntry* listed) {
    const bool directory = (now.attribute & dos::AttributeDirectory) != 0;
    // A directory that took a listed file's name is another file, not a refusal.
    if (listed && directory) return RemovalVerdict::OtherFile;
    if (listed) {
        const dos::EntryIdentity identity{static_cast<uint64_t>(now.identity.device),
                                          static_cast<uint64_t>(now.identity.inode)};
        if (listed->identityKnown && !(identity == listed->identity)) return RemovalVerdict::OtherFile;
        if (now.size != listed->size || now.stamp.date != listed->date || now.stamp.time != listed->time)
            return RemovalVerdict::OtherFile;
    }
    // A directory gets here only when listed is null. A file that differs from its listing has
    // already returned OtherFile, even if it is read-only now.
    if (directory || (now.attribute & dos::AttributeReadOnly)) return RemovalVerdict::Refused;
    return RemovalVerdict::Removable;
}

} // namespace dosfs
