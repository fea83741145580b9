/*
 * Ties a drive to one host directory, testing whether paths lie under it and cutting them into
 * names.
 */
#include "platform/dos/HostDirectoryDrive.h"

#include <fcntl.h>

#include "platform/dos/WalkStep.h"

namespace dosfs {

int HostDirectoryDrive::openRoot() const { return openBelow(AT_FDCWD, root_.c_str()); }

bool HostDirectoryDrive::holds(const std::string& path) const {
    if (root_ == "/") return !path.empty() && path[0] == '/';
    // The '/' check keeps root /a/b from holding /a/bc.
    return path.compare(0, root_.size(), root_) == 0 && (path.size() == root_.size() || path[root_.size()] == '/');
}

std::vector<std::string> HostDirectoryDrive::namesBelowRoot(const std::string& path) const {
    std::vector<std::string> names;
    // Expects a path that holds() accepts; with root /a/b, /a/b//c/ yields only c.
    for (size_t position = root_ == "/" ? 1 : root_.size() + 1; position < path.size();) {
        size_t end = path.find('/', position);
        if (end == std::string::npos) end = path.size();
        if (end > position) names.push_back(path.substr(position, end - position));
        position = end + 1;
    }
    return names;
}

} // namespace dosfs
