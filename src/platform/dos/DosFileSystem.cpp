#include "platform/dos/DosFileSystem.h"

#include <sys/stat.h>

#include "platform/DosServices.h"

namespace dosfs {

DosFileSystem& DosFileSystem::instance() {
    static DosFileSystem fileSystem;
    return fileSystem;
}

void DosFileSystem::reset() {
    for (auto& root : roots_) root.clear();
    home_.clear();
    workingDirectory_.clear();
    trash_ = false;
    updateReserved();
}

void DosFileSystem::mapDrive(int drive, const std::string& hostRoot) {
    roots_[static_cast<size_t>(drive)] = hostRoot;
    updateReserved();
}

bool DosFileSystem::isMapped(int drive) const {
    return drive >= 0 && drive < DriveCount && !roots_[static_cast<size_t>(drive)].empty();
}

void DosFileSystem::updateReserved() {
    reserved_.identities.clear();
    auto add = [this](const std::string& path) {
        struct stat info;
        if (!path.empty() && ::stat(path.c_str(), &info) == 0) reserved_.identities.push_back(identityOf(info));
    };
    for (const auto& root : roots_) add(root);
    add(home_);
    // Attributes in kept listings depend on these.
    cache_.clear();
    forgetLastSearch();
}

static bool holds(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

int DosFileSystem::driveHolding(const std::string& realHostPath) const {
    int best = -1;
    for (int drive = 0; drive < DriveCount; ++drive) {
        const std::string& root = roots_[static_cast<size_t>(drive)];
        if (root.empty() || !holds(root, realHostPath)) continue;
        if (best < 0 || root.size() > roots_[static_cast<size_t>(best)].size()) best = drive;
    }
    return best;
}

int DosFileSystem::currentDrive() const {
    int drive = workingDirectory_.empty() ? -1 : driveHolding(workingDirectory_);
    if (drive >= 0) return drive;
    for (int d = 0; d < DriveCount; ++d)
        if (isMapped(d)) return d;
    return 2; // C:, though nothing is mapped
}

bool DosFileSystem::currentDirectory(int drive, Location& location) {
    if (!isMapped(drive)) return false;
    if (drive == currentDrive() && !workingDirectory_.empty() && driveHolding(workingDirectory_) == drive)
        return locate(workingDirectory_, location);
    location = Location{drive, {}};
    return true;
}

std::string DosFileSystem::hostPathOf(const Location& location) const {
    std::string path = roots_[static_cast<size_t>(location.drive)];
    for (const auto& step : location.steps) {
        if (path.back() != '/') path += '/';
        path += step.hostName;
    }
    return path;
}

std::string DosFileSystem::dosPathOf(const Location& location) const {
    std::string path;
    path += static_cast<char>('A' + location.drive);
    path += ":\\";
    for (size_t i = 0; i < location.steps.size(); ++i) {
        if (i > 0) path += '\\';
        path += location.steps[i].shortName;
    }
    return path;
}

size_t DosFileSystem::lengthBelowRoot(const Location& location) {
    size_t length = 0;
    for (const auto& step : location.steps) length += 1 + step.shortName.size();
    return length;
}

const ListingEntry* DosFileSystem::lookUp(const Location& directory, std::string_view name, bool hostNameOnly,
                                          std::shared_ptr<const DirectoryListing>& holder) {
    const std::string hostPath = hostPathOf(directory);
    auto find = [&]() { return hostNameOnly ? holder->findHostName(name) : holder->match(name); };
    holder = cache_.get(hostPath, reserved_);
    if (!holder) return nullptr;
    const ListingEntry* entry = find();
    // A kept listing may predate an entry made within the same clock tick.
    if (!entry) {
        holder = cache_.get(hostPath, reserved_, true);
        if (!holder) return nullptr;
        entry = find();
    }
    if (entry && (entry->attribute & dos::AttributeDirectory) &&
        lengthBelowRoot(directory) + 1 + entry->shortName.size() > DirectoryPathLimit)
        return nullptr;
    return entry;
}

const ListingEntry* DosFileSystem::findEntry(const Location& directory, std::string_view component,
                                             std::shared_ptr<const DirectoryListing>& holder) {
    return lookUp(directory, component, false, holder);
}

std::shared_ptr<const DirectoryListing> DosFileSystem::searchListing(const Location& directory) {
    std::string hostPath = hostPathOf(directory);
    LastSearch& last = lastSearch_;
    if (last.reusable && last.hostPath == hostPath) {
        last.reusable = false;
        // The open directory is the one read: a change inside it moves its
        // times, and one that was removed has no links left.
        struct stat info;
        if (::fstat(last.directory.fd(), &info) == 0 && info.st_nlink > 0 && stampOf(info) == last.listing->stamp())
            return last.listing;
    }
    forgetLastSearch();
    DirectoryHandle opened;
    auto listing = cache_.get(hostPath, reserved_, true, &opened);
    if (listing) last = LastSearch{std::move(hostPath), listing, std::move(opened), true};
    return listing;
}

bool DosFileSystem::describeDotEntry(const Location& directory, bool parent, ListingEntry& entry) {
    if (directory.steps.empty()) return false;
    const bool open = lastSearch_.directory.isOpen() && lastSearch_.hostPath == hostPathOf(directory);
    struct stat info;
    if (!parent) {
        if (open) {
            entry = lastSearch_.listing->itself();
            return true;
        }
        if (::stat(hostPathOf(directory).c_str(), &info) != 0) return false;
    } else if (open && !directory.steps.back().link) {
        // Through a link, ".." of the open directory would be its target's parent.
        if (::fstatat(lastSearch_.directory.fd(), "..", &info, 0) != 0) return false;
    } else {
        Location above = directory;
        above.steps.pop_back();
        if (::stat(hostPathOf(above).c_str(), &info) != 0) return false;
    }
    entry = ListingEntry{};
    entry.attribute = dos::AttributeDirectory;
    describeStat(info, entry);
    return true;
}

void DosFileSystem::forgetDirectory(const std::string& hostPath) {
    cache_.forget(hostPath);
    if (hostPath == lastSearch_.hostPath) forgetLastSearch();
}

bool DosFileSystem::enter(Location& location, std::string_view component) {
    if (component == "..") {
        if (!location.steps.empty()) location.steps.pop_back();
        return true;
    }
    std::shared_ptr<const DirectoryListing> holder;
    const ListingEntry* entry = findEntry(location, component, holder);
    if (!entry || !(entry->attribute & dos::AttributeDirectory)) return false;
    location.steps.push_back(PathStep{entry->hostName, entry->shortName, entry->link});
    return true;
}

bool DosFileSystem::resolveDirectory(const DosPath& path, bool wholePath, Location& directory) {
    int drive = path.drive < 0 ? currentDrive() : path.drive;
    if (!isMapped(drive)) return false;
    directory = Location{drive, {}};
    if (!path.absolute && !currentDirectory(drive, directory)) directory = Location{drive, {}};
    size_t count = path.components.size();
    if (!wholePath && path.endsInName) --count;
    for (size_t i = 0; i < count; ++i)
        if (!enter(directory, path.components[i])) return false;
    return true;
}

bool DosFileSystem::locate(const std::string& realHostPath, Location& location) {
    int drive = driveHolding(realHostPath);
    if (drive < 0) return false;
    location = Location{drive, {}};
    const std::string& root = roots_[static_cast<size_t>(drive)];
    size_t position = root == "/" ? 1 : root.size() + 1;
    while (position < realHostPath.size()) {
        size_t end = realHostPath.find('/', position);
        if (end == std::string::npos) end = realHostPath.size();
        std::string_view name(realHostPath.data() + position, end - position);
        position = end + 1;
        if (name.empty()) continue;
        std::shared_ptr<const DirectoryListing> holder;
        const ListingEntry* entry = lookUp(location, name, true, holder);
        if (!entry) return false;
        if (position < realHostPath.size() && !(entry->attribute & dos::AttributeDirectory)) return false;
        location.steps.push_back(PathStep{entry->hostName, entry->shortName, entry->link});
    }
    return true;
}

} // namespace dosfs
