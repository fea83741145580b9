/*
 * Moves a file into a trash directory on its own file system by renaming it, and clears away info
 * files left by a move that was cut short. Both jobs find the trash through trashFor, so they look
 * in the same place when given the same directory and device. A move writes the info file before
 * it renames the file; an info file without its file is therefore the trace of an unfinished move,
 * and that is what the clearing looks for.
 */
#include "platform/dos/Trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/HostPaths.h"
#include "platform/dos/RenameWithoutReplacing.h"
#include "platform/dos/TrashInfo.h"
#include "platform/dos/WriteAll.h"

namespace dosfs {

std::string homeTrashDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is passed over, since the trash would then depend on the current
    // directory.
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    return userHome() + "/.local/share/Trash";
}

// The device of the path, or of its nearest existing ancestor.
static bool deviceOf(std::string path, dev_t& device) {
    // The trash need not exist yet. Without ~/.local/share/Trash the answer comes from
    // ~/.local/share, or from further up, where the missing directories would be made.
    for (;;) {
        struct stat info;
        if (::stat(path.c_str(), &info) == 0) {
            device = info.st_dev;
            return true;
        }
        if (path == "/" || path == ".") return false;
        path = parentDirectory(path);
    }
}

// The highest directory above realDirectory on the same device.
static std::string mountTop(std::string realDirectory, dev_t device) {
    // Climbs until the parent lies on another device or can't be examined: from /media/disk/a/b,
    // with a disk mounted at /media/disk, it stops at /media/disk.
    while (realDirectory != "/") {
        std::string parent = parentDirectory(realDirectory);
        struct stat info;
        if (::stat(parent.c_str(), &info) != 0 || info.st_dev != device) break;
        realDirectory = parent;
    }
    return realDirectory;
}

// An empty result means there is no trash to use, and callers must check for it before they append
// to it.
static std::string trashFor(const std::string& realDirectory, dev_t device) {
    std::string home = homeTrashDirectory();
    dev_t homeDevice;
    if (deviceOf(home, homeDevice) && homeDevice == device) return home;
    std::string top = mountTop(realDirectory, device);
    // A top of "/" is dropped to avoid a double slash: user 1000 gets /.Trash-1000 there and
    // /media/disk/.Trash-1000 on a mounted disk.
    std::string trash = (top == "/" ? "" : top) + "/.Trash-" + std::to_string(::getuid());
    struct stat info;
    // Someone else's directory or a link there is no trash of ours.
    if (::lstat(trash.c_str(), &info) == 0 && (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())) return {};
    return trash;
}

static std::string textOf(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    // Stops reading once 65536 bytes are held, so a huge file under an info name can't fill the
    // memory.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536;)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    return text;
}

void removeUnfiledTrashInfo(const std::string& absolutePath, dev_t device) {
    const std::string trash = trashFor(parentDirectory(absolutePath), device);
    if (trash.empty()) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> info(::opendir((trash + "/info").c_str()), ::closedir);
    if (!info) return;
    constexpr std::string_view Suffix = ".trashinfo";
    const std::string shownName = absolutePath.substr(absolutePath.rfind('/') + 1);
    while (const dirent* entry = ::readdir(info.get())) {
        const std::string name = entry->d_name;
        if (name.size() <= Suffix.size() || !name.ends_with(Suffix)) continue;
        const std::string file = trash + "/files/" + name.substr(0, name.size() - Suffix.size());
        struct stat held;
        // Only ENOENT shows that the trashed file is absent; after any other error the info file
        // stays. lstat makes a trashed link count as present even when its target is gone.
        if (::lstat(file.c_str(), &held) == 0 || errno != ENOENT) continue;
        const std::string path = trash + "/info/" + name;
        const std::string text = textOf(path);
        // A kill just after the info file claimed its name leaves it empty.
        const bool ours = text.empty() ? isTrashEntryName(name.substr(0, name.size() - Suffix.size()), shownName)
                                       : trashInfoNames(text, absolutePath);
        if (ours) ::unlink(path.c_str());
    }
}

bool moveToTrash(int directoryFd, const std::string& name, const std::string& absolutePath) {
    // Examines the entry itself, so for a link the device is that of the link and not of its
    // target.
    struct stat file;
    if (::fstatat(directoryFd, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return false;
    const std::string directory = parentDirectory(absolutePath);

    // A rename can't cross file systems, so the file's own device chooses the trash.
    const std::string trash = trashFor(directory, file.st_dev);
    if (trash.empty() || !makeDirectories(trash + "/files", 0700) || !makeDirectories(trash + "/info", 0700)) return false;

    const std::string text = trashInfoText(absolutePath, std::time(nullptr));
    // Named in the trash as it was named where it lay.
    const std::string shownName = absolutePath.substr(absolutePath.rfind('/') + 1);
    for (unsigned attempt = 1; attempt < 10000; ++attempt) {
        const std::string entry = trashEntryName(shownName, attempt);
        const std::string info = trash + "/info/" + entry + ".trashinfo";
        // The info file claims the name first, so two deleters never pick the same one.
        int fd = ::openat(AT_FDCWD, info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // A taken name leads to the next number. Other errors, such as a full disk, would meet the
        // next name too, so they end the move.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        bool written = writeAll(fd, text);
        // close can be the first to report a failed write, and the file must not move without a
        // complete info file.
        if (::close(fd) != 0) written = false;
        if (written && renameWithoutReplacing(directoryFd, name.c_str(), AT_FDCWD, (trash + "/files/" + entry).c_str()))
            return true;
        // Saved first because unlink may overwrite errno.
        int reason = errno;
        ::unlink(info.c_str());
        // The name can be free in info but taken in files; then the next number is tried. After
        // any other failure the claim is already withdrawn and the file still lies where it was.
        if (!written || reason != EEXIST) return false;
    }
    return false;
}

} // namespace dosfs
