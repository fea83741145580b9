/*
 * Turns an open host directory into a listing and answers look-ups by name in it. A read takes the
 * directory's stat, then the names, sorts them by bytes, describes each entry with the directory's
 * descriptor, and gives short names at the end to those that are shown. Look-ups by host name are
 * binary searches that rely on that byte order. A single entry can be described afresh through the
 * same steps, outside a listing.
 */
#include "platform/dos/DirectoryListing.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "platform/ByteFields.h"
#include "platform/DosServices.h"
#include "platform/dos/DirectoryNames.h"
#include "platform/dos/EntryAttribute.h"
#include "platform/dos/LocalTimeCache.h"
#include "platform/dos/ShortName.h"
#include "platform/dos/ShortNameAssignment.h"

namespace dosfs {

bool ReservedDirectories::contains(const FileIdentity& identity) const {
    return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

void describeStat(const struct stat& info, ListingEntry& entry) {
    entry.stamp = packHostTime(info.st_mtime);
    // A negative size becomes 0. A file of 5 GiB keeps 5,368,709,120 in wholeSize, while size
    // stops at 4,294,967,295 instead of wrapping to 1 GiB.
    entry.wholeSize = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    entry.size = entry.wholeSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(entry.wholeSize);
}

static std::string directoryPrefix(const std::string& hostPath) {
    // The path must not be empty, as back() needs a last character; the root "/" gets no second
    // slash.
    return hostPath.back() == '/' ? hostPath : hostPath + "/";
}

const ListingEntry* DirectoryListing::findHostName(std::string_view hostName) const {
    // std::string compares bytes as unsigned, the same order byteOrder gives the entries. Entries
    // in any other order would make this search miss names.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), hostName,
                               [](const ListingEntry& entry, std::string_view name) { return entry.hostName < name; });
    return it != entries_.end() && it->hostName == hostName ? &*it : nullptr;
}

const ListingEntry* DirectoryListing::match(std::string_view component) const {
    const std::string wanted = upperAscii(component);
    // Short names are unique in a listing. A few entries are searched
    // through; past some dozens an index by short name pays for its sort.
    constexpr size_t SearchedThrough = 32;
    if (entries_.size() <= SearchedThrough) {
        for (const ListingEntry& entry : entries_)
            if (entry.shortName == wanted) return &entry;
    } else {
        // The index is empty until first needed, and entries_ doesn't change once read has filled
        // it, so equal sizes mean that it is built. It holds positions, not pointers, and would go
        // stale if entries_ were reordered.
        if (byShortName_.size() != entries_.size()) {
            byShortName_.resize(entries_.size());
            for (size_t i = 0; i < entries_.size(); ++i) byShortName_[i] = static_cast<uint32_t>(i);
            std::sort(byShortName_.begin(), byShortName_.end(),
                      [this](uint32_t a, uint32_t b) { return entries_[a].shortName < entries_[b].shortName; });
        }
        auto byShort =
            std::lower_bound(byShortName_.begin(), byShortName_.end(), wanted,
                             [this](uint32_t i, const std::string& name) { return entries_[i].shortName < name; });
        if (byShort != byShortName_.end() && entries_[*byShort].shortName == wanted) return &entries_[*byShort];
    }
    // With "Long Notes.txt" and "long notes.txt" both present, "long notes.txt" finds the second
    // here, while "LONG NOTES.TXT" fits both in the loop below and gives null rather than an
    // arbitrary one.
    if (const ListingEntry* exact = findHostName(component)) return exact;
    const ListingEntry* found = nullptr;
    for (const ListingEntry& entry : entries_) {
        if (!equalIgnoringAsciiCase(entry.hostName, component)) continue;
        if (found) return nullptr;
        found = &entry;
    }
    return found;
}

namespace {
enum class EntryDescribed { Shown, NotShown, Unread };
}

// One entry of an open directory (all but its names), without opening the
// entry itself: one stat of the entry, and one of its target when it is a link.
// An entry gone since its name was read is not shown; one whose stat fails
// otherwise is unread.
static EntryDescribed describeEntry(int directoryFd, const struct stat& self, bool selfPseudo,
                                    const std::string& hostPath, const char* name,
                                    const ReservedDirectories& reserved, PseudoDeviceCache& devices,
                                    ListingEntry& entry) {
    struct stat own;
    // The link itself is looked at first, since its identity is the one recorded and only its mode
    // tells that there is a target to ask for.
    if (::fstatat(directoryFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? EntryDescribed::NotShown : EntryDescribed::Unread;
    EntryFacts facts;
    facts.mode = own.st_mode;
    struct stat linked;
    const struct stat* targetInfo = &own;
    if (S_ISLNK(own.st_mode)) {
        facts.link = true;
        if (::fstatat(directoryFd, name, &linked, 0) == 0) {
            targetInfo = &linked;
            facts.mode = linked.st_mode;
        } else {
            // Any failure to reach the target counts as dangling, not just a missing one. The
            // mode, time and size then stay those of the link, so it can't pass for a directory
            // below.
            facts.dangling = true;
        }
    }
    const struct stat& target = *targetInfo;
    if (S_ISDIR(facts.mode)) {
        // An entry on the directory's own device shares the answer already known for it. Another
        // device number means a mount point or a link leading elsewhere, which has to be asked
        // about by path.
        bool pseudo = target.st_dev == self.st_dev ? selfPseudo
                                                   : devices.isPseudo(target.st_dev, directoryPrefix(hostPath) + name);
        // The target's identity is compared here, so a link to a reserved directory is reserved
        // too, although entry.identity is the link's own.
        facts.reservedDirectory = pseudo || reserved.contains(identityOf(target));
    }
    auto attribute = entryAttribute(name, facts);
    if (!attribute) return EntryDescribed::NotShown;
    entry.attribute = *attribute;
    entry.link = facts.link;
    entry.identity = identityOf(own);
    describeStat(target, entry);
    return EntryDescribed::Shown;
}

// The indexes of names in byte order of the names. Their first eight bytes
// as one number settle most comparisons without touching the strings (a
// name holds no NUL, so the zero fill puts a prefix before its longer names).
static std::vector<uint32_t> byteOrder(const std::vector<std::string>& names) {
    struct Key {
        uint64_t prefix;
        uint32_t index;
    };
    std::vector<Key> keys(names.size());
    for (uint32_t i = 0; i < keys.size(); ++i) {
        const std::string& name = names[i];
        uint64_t prefix = 0;
        // The first byte has to be the most significant for number order to equal byte order: "ab"
        // becomes 0x6162000000000000 and sorts before "abc", 0x6162630000000000. The cast to
        // unsigned char keeps bytes above 0x7F from being sign-extended over the ones before them.
        if (name.size() >= 8) {
            prefix = readBig64(name.data());
        } else {
            for (size_t k = 0; k < 8; ++k)
                prefix = prefix << 8 | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0u);
        }
        keys[i] = Key{prefix, i};
    }
    std::sort(keys.begin(), keys.end(), [&names](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        // Equal prefixes say nothing about what follows the eighth byte, so the whole names
        // decide.
        return names[a.index] < names[b.index];
    });
    std::vector<uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].index;
    return order;
}

// The open directory's stat (unless now gives it) and whether it lies on a
// pseudo file system.
static bool describeDirectory(int fd, PseudoDeviceCache& devices, struct stat& self, bool& pseudo,
                              const struct stat* now = nullptr) {
    std::optional<bool> onPseudo;
    if (now) self = *now;
    else if (::fstat(fd, &self) != 0) return false;
    // No answer about the file system fails the whole description instead of being taken for "not
    // pseudo".
    if (!(onPseudo = devices.isPseudo(self.st_dev, fd))) return false;
    pseudo = *onPseudo;
    return true;
}

bool DirectoryListing::describeNow(int directoryFd, const std::string& hostPath, const std::string& hostName,
                                   const ReservedDirectories& reserved, PseudoDeviceCache& devices,
                                   ListingEntry& entry, const struct stat* now) {
    struct stat self;
    bool pseudo = false;
    // On this failure the entry is left untouched. When the entry's own stat fails further down,
    // only hostName is set and the other fields keep their former values, so they mean nothing new
    // after false.
    if (!describeDirectory(directoryFd, devices, self, pseudo, now)) return false;
    // Done once ahead of the time conversions in describeEntry, not for each entry.
    LocalTimeCache::instance().checkZone();
    std::string shortName = std::move(entry.shortName);
    bool shown = describeEntry(directoryFd, self, pseudo, hostPath, hostName.c_str(), reserved, devices, entry) ==
                 EntryDescribed::Shown;
    entry.hostName = hostName;
    entry.shortName = std::move(shortName);
    return shown;
}

std::shared_ptr<const DirectoryListing> DirectoryListing::read(const HostHandle& directory, const std::string& hostPath,
                                                               const ReservedDirectories& reserved,
                                                               PseudoDeviceCache& devices,
                                                               const std::atomic<bool>* cancelled,
                                                               const struct stat* now) {
    const int directoryFd = directory.fd();
    struct stat self;
    bool selfPseudo = false;
    // The stat comes before the names are read. A change made during the read then leaves the
    // listing with the earlier stamp, never with a later one that its names may not match.
    if (!describeDirectory(directoryFd, devices, self, selfPseudo, now)) return nullptr;
    LocalTimeCache::instance().checkZone();

    auto listing = std::make_shared<DirectoryListing>();
    listing->stamp_ = stampOf(self);
    listing->itself_.attribute = dos::AttributeDirectory;
    describeStat(self, listing->itself_);
    // In byte order before anything is asked about them, so that the
    // entries come out in their order.
    DirectoryNames read;
    if (!readDirectoryNames(directory, read)) return nullptr;
    const std::vector<uint32_t> order = byteOrder(read.names);

    auto& entries = listing->entries_;
    entries.reserve(order.size());
    for (uint32_t index : order) {
        // Asked before each entry, as the stats are what takes long in a big directory. Relaxed
        // order is enough because the flag announces no other data; the partial listing is
        // dropped.
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return nullptr;
        std::string& name = read.names[index];
        ListingEntry& entry = entries.emplace_back();
        const EntryDescribed described =
            describeEntry(directoryFd, self, selfPseudo, hostPath, name.c_str(), reserved, devices, entry);
        if (described != EntryDescribed::Shown) {
            // The entry was appended to be filled in place, so one that isn't shown is taken off
            // again. An unread one leaves its name in unread_, while one that is gone or has no
            // attribute leaves no trace.
            entries.pop_back();
            if (described == EntryDescribed::Unread) listing->unread_.push_back(std::move(name));
            continue;
        }
        entry.hostName = std::move(name);
    }

    // Short names wait until all shown entries are known, since they have to be unique among them.
    // The views point into the entries' own strings, so entries must not grow or move before
    // assignShortNames returns; its results are matched back by position.
    std::vector<std::string_view> hostNames;
    hostNames.reserve(entries.size());
    for (const ListingEntry& entry : entries) hostNames.push_back(entry.hostName);
    std::vector<std::string> shortNames = assignShortNames(hostNames);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].shortName = std::move(shortNames[i]);
    return listing;
}

} // namespace dosfs
