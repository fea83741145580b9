#pragma once
// One host directory as DOS sees it: its shown entries in byte order of their
// host names, each with its 8.3 name, attribute, time stamp and size.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DosServices.h"
#include "platform/dos/FileIdentity.h"
#include "platform/dos/HostHandle.h"
#include "platform/dos/PackedDateTime.h"
#include "platform/dos/PseudoDeviceCache.h"

namespace dosfs {

struct ListingEntry {
    std::string hostName;
    std::string shortName;
    uint8_t attribute = 0;
    bool link = false; // a symbolic link: attribute, time and size are of its target
    FileIdentity identity; // of the entry itself (the link, not its target)
    PackedDateTime stamp;
    uint32_t size = 0;     // as DOS shows it: 4 GiB and more as 4,294,967,295
    uint64_t wholeSize = 0; // in bytes, whatever it is
};

// A symbolic link that is no directory: to a file, or dangling.
inline bool isFileLink(const ListingEntry& entry) {
    return entry.link && !(entry.attribute & dos::AttributeDirectory);
}

// Directories that get the system attribute wherever they show up.
struct ReservedDirectories {
    std::vector<FileIdentity> identities; // drive roots, the program's own directory
    bool contains(const FileIdentity& identity) const;
};

class DirectoryListing {
public:
    const DirectoryStamp& stamp() const { return stamp_; }
    // The directory itself as it was read: its "." entry.
    const ListingEntry& itself() const { return itself_; }
    const std::vector<ListingEntry>& entries() const { return entries_; }
    // The host names of the entries left out because their attributes
    // couldn't be read (a directory that may be listed but not searched).
    const std::vector<std::string>& unread() const { return unread_; }
    // A path component as the user may write it: the 8.3 name, else the host
    // name ignoring ASCII letter case (an exact match wins, several none).
    const ListingEntry* match(std::string_view component) const;
    // The entry of exactly this host name.
    const ListingEntry* findHostName(std::string_view hostName) const;

    // The listing of an open directory (hostPath is where it lies, for the
    // question of pseudo file systems below it); null when it can't be read,
    // or when cancelled turned true meanwhile. now: the directory's stat,
    // when the caller has just taken it.
    static std::shared_ptr<const DirectoryListing> read(const HostHandle& directory, const std::string& hostPath,
                                                        const ReservedDirectories& reserved,
                                                        PseudoDeviceCache& devices,
                                                        const std::atomic<bool>* cancelled = nullptr,
                                                        const struct stat* now = nullptr);

    // One entry of an open directory as it is now, by its host name (its
    // short name left as it is); false when it is gone or not shown. now:
    // the directory's stat, when the caller has just taken it.
    static bool describeNow(int directoryFd, const std::string& hostPath, const std::string& hostName,
                            const ReservedDirectories& reserved, PseudoDeviceCache& devices, ListingEntry& entry,
                            const struct stat* now = nullptr);

private:
    DirectoryStamp stamp_;
    ListingEntry itself_;
    std::vector<ListingEntry> entries_;
    std::vector<std::string> unread_;
    // Indexes of entries_ in order of their short names, made by the first
    // match in a listing of more than a few entries: most listings are only
    // searched through.
    mutable std::vector<uint32_t> byShortName_;
};

// The time, date and size DOS shows for a host stat.
void describeStat(const struct stat& info, ListingEntry& entry);

} // namespace dosfs
