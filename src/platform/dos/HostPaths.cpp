/*
 * Cuts and joins host paths as text, and asks the system about links, directories and the user's
 * home. makeDirectories climbs by parentDirectory to an existing ancestor, then creates downwards.
 * Failures come back as false or an empty string.
 */
#include "platform/dos/HostPaths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace dosfs {

std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinHostPath(const std::string& directory, const std::string& name) {
    return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string realPath(const std::string& path) {
    // The kernel's own name of the object opened, checked to be that object,
    // costs five calls however deep it lies; realpath asks about each name
    // on the way, which is less only for a short path.
    constexpr long DeepPath = 5;
    char resolved[PATH_MAX];
    const int fd = std::count(path.begin(), path.end(), '/') > DeepPath ? ::open(path.c_str(), O_PATH | O_CLOEXEC) : -1;
    if (fd >= 0) {
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink adds no terminator, so one byte is kept free for it.
        const ssize_t length = ::readlink(link.c_str(), resolved, sizeof resolved - 1);
        struct stat opened, named;
        bool same = length > 0 && resolved[0] == '/' && ::fstat(fd, &opened) == 0;
        if (same) {
            resolved[length] = '\0';
            // The link's text can be stale, as after a rename or removal; unless it still leads to
            // the same device and inode, realpath decides.
            same = ::stat(resolved, &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        }
        ::close(fd);
        if (same) return resolved;
    }
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool makeDirectories(const std::string& path, unsigned mode) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    std::string parent = parentDirectory(path);
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != path && !makeDirectories(parent, mode)) return false;
    // EEXIST covers a directory made meanwhile, and a/b/, whose parent step already made a/b.
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 || errno == EEXIST;
}

std::string userHome() {
    const char* home = std::getenv("HOME");
    // An empty or relative HOME is passed over.
    if (home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid())) return entry->pw_dir;
    return "/";
}

size_t numberPosition(std::string_view name) {
    const size_t dot = name.rfind('.');
    // a.tar.gz gives 5, before .gz; .profile gives 8, its end.
    return dot == std::string_view::npos || dot == 0 ? name.size() : dot;
}

} // namespace dosfs
