#include "platform/dos/DirectoryListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/dos/EntryAttribute.h"
#include "platform/dos/PseudoFileSystem.h"
#include "platform/dos/ShortName.h"
#include "platform/dos/ShortNameAssignment.h"

namespace dosfs {

bool ReservedDirectories::contains(const FileIdentity& identity) const {
    return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

void describeStat(const struct stat& info, ListingEntry& entry) {
    entry.stamp = packHostTime(info.st_mtime);
    entry.size = info.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(info.st_size);
}

static bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

const ListingEntry* DirectoryListing::findHostName(std::string_view hostName) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), hostName,
                               [](const ListingEntry& entry, std::string_view name) { return entry.hostName < name; });
    return it != entries_.end() && it->hostName == hostName ? &*it : nullptr;
}

const ListingEntry* DirectoryListing::match(std::string_view component) const {
    auto byShort = byShortName_.find(upperAscii(component));
    if (byShort != byShortName_.end()) return &entries_[byShort->second];
    if (const ListingEntry* exact = findHostName(component)) return exact;
    const ListingEntry* found = nullptr;
    for (const ListingEntry& entry : entries_) {
        if (!equalIgnoringAsciiCase(entry.hostName, component)) continue;
        if (found) return nullptr;
        found = &entry;
    }
    return found;
}

// One entry of an open directory, without opening the entry itself.
static bool describeEntry(int directoryFd, const struct stat& self, bool selfPseudo, const std::string& prefix,
                          const char* name, const ReservedDirectories& reserved, ListingEntry& entry) {
    struct stat own;
    if (::fstatat(directoryFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) return false;
    EntryFacts facts;
    facts.mode = own.st_mode;
    struct stat target = own;
    if (S_ISLNK(own.st_mode)) {
        facts.link = true;
        if (::fstatat(directoryFd, name, &target, 0) == 0) facts.mode = target.st_mode;
        else {
            facts.dangling = true;
            target = own;
        }
    }
    if (S_ISDIR(facts.mode)) {
        bool pseudo = target.st_dev == self.st_dev ? selfPseudo : isOnPseudoFileSystem(prefix + name);
        facts.reservedDirectory = pseudo || reserved.contains(identityOf(target));
    }
    auto attribute = entryAttribute(name, facts);
    if (!attribute) return false;
    entry.hostName = name;
    entry.attribute = *attribute;
    describeStat(target, entry);
    return true;
}

// The directory open, its stat and whether it lies on a pseudo file system.
static int openDirectory(const std::string& hostPath, struct stat& self, bool& pseudo) {
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct statfs fileSystem;
    if (::fstat(fd, &self) != 0 || ::fstatfs(fd, &fileSystem) != 0) {
        ::close(fd);
        return -1;
    }
    pseudo = isPseudoFileSystemType(static_cast<unsigned long>(fileSystem.f_type));
    return fd;
}

static std::string directoryPrefix(const std::string& hostPath) {
    return hostPath.back() == '/' ? hostPath : hostPath + "/";
}

bool DirectoryListing::describeNow(const std::string& hostPath, const std::string& hostName,
                                   const ReservedDirectories& reserved, ListingEntry& entry) {
    struct stat self;
    bool pseudo = false;
    int fd = openDirectory(hostPath, self, pseudo);
    if (fd < 0) return false;
    std::string shortName = entry.shortName;
    bool shown = describeEntry(fd, self, pseudo, directoryPrefix(hostPath), hostName.c_str(), reserved, entry);
    entry.shortName = shortName;
    ::close(fd);
    return shown;
}

std::shared_ptr<const DirectoryListing> DirectoryListing::read(const std::string& hostPath,
                                                               const ReservedDirectories& reserved) {
    struct stat self;
    bool selfPseudo = false;
    int fd = openDirectory(hostPath, self, selfPseudo);
    if (fd < 0) return nullptr;
    DIR* directory = ::fdopendir(fd);
    if (!directory) {
        ::close(fd);
        return nullptr;
    }
    const std::string prefix = directoryPrefix(hostPath);

    auto listing = std::make_shared<DirectoryListing>();
    listing->stamp_ = stampOf(self);
    while (const dirent* record = ::readdir(directory)) {
        const char* name = record->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        ListingEntry entry;
        if (describeEntry(fd, self, selfPseudo, prefix, name, reserved, entry))
            listing->entries_.push_back(std::move(entry));
    }
    ::closedir(directory);

    auto& entries = listing->entries_;
    std::sort(entries.begin(), entries.end(),
              [](const ListingEntry& a, const ListingEntry& b) { return a.hostName < b.hostName; });
    std::vector<std::string> hostNames;
    hostNames.reserve(entries.size());
    for (const auto& entry : entries) hostNames.push_back(entry.hostName);
    std::vector<std::string> shortNames = assignShortNames(hostNames);
    listing->byShortName_.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].shortName = std::move(shortNames[i]);
        listing->byShortName_.emplace(entries[i].shortName, i);
    }
    return listing;
}

} // namespace dosfs
