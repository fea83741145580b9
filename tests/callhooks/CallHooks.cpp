// System calls of a program under test, made to meet the test at an exact
// point of the program's work rather than by the luck of scheduling. Built as
// a library that a test preloads into a program it starts (LD_PRELOAD), and
// linked into a test program, where it stands in front of the C library's
// openat, unlinkat, renameat, linkat, fdopen and waitpid. Idle unless these
// variables are set:
//
// CALLHOOK_SWAP="DIRECTORY|TARGET|LOG": each open of DIRECTORY by its name in
//   its parent swaps it for a link to TARGET, as another process could. The
//   first and every odd open meets the link (swapped in just before the call,
//   put back just after it); every even one opens the directory itself, whose
//   name then leads to the link until the program has waited for the next
//   program it ran (so that program was started, and ran, with the link in
//   place), or until the next open of the directory. Each appends "link" or
//   "directory" and a newline to LOG.
// CALLHOOK_HOLD="NAME|GO|NAME|GO...": the first openat or unlinkat of an entry
//   named NAME, or renameat that moves it, writes a line to the file GO.held, then waits until the file GO
//   exists; each pair once. NAME may hold the wildcards of a shell (fnmatch),
//   and may begin with a call's name and a colon ("unlinkat:NAME") to hold
//   that call alone.
// CALLHOOK_FAIL_RENAME="NAME": every renameat that moves an entry named NAME
//   (wildcards as above) fails with EACCES, as a directory made read-only would.
// CALLHOOK_NO_NOREPLACE=1: renameat2 with RENAME_NOREPLACE fails with EINVAL,
//   as on a file system without it; CALLHOOK_NO_LINK=1: linkat fails with
//   EPERM, as on one without hard links.
// CALLHOOK_UNWRITABLE="NAME|NAME...": a stream made by fdopen on an entry of
//   such a name, opened for writing, takes no write: its descriptor is turned
//   into one that only reads the same file just after the stream is made, so
//   the first write that reaches the file fails as on a full disk (with the
//   program's buffering, the one at the close or the flush of a small file).
// CALLHOOK_LOCKS="FILE|LOG": each flock of FILE that finds it locked by
//   another holder appends "busy" and a newline to LOG.
// CALLHOOK_LISTINGS="DIRECTORY|LOG": each read of DIRECTORY's entries from
//   its start (getdents64 at position 0: one listing of it) appends "listing"
//   and a newline to LOG.
// CALLHOOK_NO_LOCKS="1": every flock fails with ENOLCK, as on a file system
//   without locks.
// CALLHOOK_CLOCK="N": the coarse monotonic clock (the program's tick clock)
//   starts at the real one and moves N milliseconds at each read, whatever
//   the time: 0 stops it, so that no wait on it ever runs out.
// CALLHOOK_NO_DESCRIPTORS="NAME": every openat of an entry named NAME fails
//   as when the process has no descriptor left (EMFILE).
// CALLHOOK_THREADS="N|ANYTHING": of the threads started from now on, the first
//   N start and every later one fails as when the system gives no more
//   (EAGAIN); counted anew whenever the value changes or is unset.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "DirectorySwap.h"

namespace {

using OpenAt = int (*)(int, const char*, int, ...);
using UnlinkAt = int (*)(int, const char*, int);
using RenameAt = int (*)(int, const char*, int, const char*);
using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);
using LinkAt = int (*)(int, const char*, int, const char*, int);
using WaitPid = pid_t (*)(pid_t, int*, int);
using FdOpen = FILE* (*)(int, const char*);
using Flock = int (*)(int, int);
using ClockGetTime = int (*)(clockid_t, struct timespec*);
using ThreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
using GetDents64 = ssize_t (*)(int, void*, size_t);

template <typename Function> Function nextDefinition(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string lastComponent(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The value of a variable cut at '|'; empty when it is unset.
std::vector<std::string> parts(const char* variable) {
    std::vector<std::string> out;
    const char* value = std::getenv(variable);
    if (value == nullptr) return out;
    const std::string whole = value;
    for (size_t start = 0;;) {
        const size_t bar = whole.find('|', start);
        out.push_back(whole.substr(start, bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

void append(const std::string& path, const char* line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, line, std::strlen(line));
    static_cast<void>(written);
    ::close(fd);
}

bool matches(const std::string& pattern, const char* name) {
    return ::fnmatch(pattern.c_str(), lastComponent(name).c_str(), 0) == 0;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// A rename the variables make fail: false, errno set.
bool renameAllowed(const char* from) {
    const char* failing = std::getenv("CALLHOOK_FAIL_RENAME");
    if (failing == nullptr || !matches(failing, from)) return true;
    errno = EACCES;
    return false;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

struct Hooks {
    std::mutex lock;
    std::string swapValue; // what the swap below was set up from
    callhooks::DirectorySwap swap;
    std::string log;
    struct stat parent{};
    unsigned opens = 0;
    bool swappedUntilWaited = false;
    std::set<std::string> held; // the names whose call waited
    std::set<int> unwritable;   // descriptors opened for writing on a CALLHOOK_UNWRITABLE name

    void noteOpened(const char* name, int flags, int fd) {
        if (fd < 0) return;
        unwritable.erase(fd);
        if ((flags & O_ACCMODE) == O_RDONLY) return;
        const std::vector<std::string> names = parts("CALLHOOK_UNWRITABLE");
        for (const std::string& unwritableName : names)
            if (lastComponent(name) == unwritableName) unwritable.insert(fd);
    }

    // Set up anew whenever the variable changes (a test program's next case).
    bool swapping() {
        const std::vector<std::string> value = parts("CALLHOOK_SWAP");
        if (value.size() != 3) return false;
        const std::string whole = value[0] + "|" + value[1] + "|" + value[2];
        if (whole != swapValue) {
            swapValue = whole;
            swap = {value[0], value[1]};
            log = value[2];
            opens = 0;
            swappedUntilWaited = false;
            const std::string parentPath = swap.directory.substr(0, swap.directory.find_last_of('/'));
            if (::stat(parentPath.c_str(), &parent) != 0) swapValue.clear();
        }
        return !swapValue.empty();
    }

    bool opensTheDirectory(int directoryFd, const char* name) {
        if (!swapping() || std::strchr(name, '/') != nullptr || name != lastComponent(swap.directory)) return false;
        struct stat in;
        return ::fstat(directoryFd, &in) == 0 && in.st_dev == parent.st_dev && in.st_ino == parent.st_ino;
    }

    void holdOnce(const char* call, const char* name) {
        const std::vector<std::string> value = parts("CALLHOOK_HOLD");
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
            const size_t colon = value[i].find(':');
            const std::string pattern = colon == std::string::npos ? value[i] : value[i].substr(colon + 1);
            if (colon != std::string::npos && value[i].compare(0, colon, call) != 0) continue;
            if (!matches(pattern, name) || !held.insert(value[i]).second) continue;
            append(value[i + 1] + ".held", "held\n");
            while (!exists(value[i + 1])) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

Hooks& hooks() {
    static Hooks theHooks;
    return theHooks;
}

// Whether a thread may start, as CALLHOOK_THREADS says.
bool threadMayStart() {
    static std::mutex lock;
    static std::string counting; // the value counted for; empty while unset
    static unsigned long started = 0;
    const std::vector<std::string> value = parts("CALLHOOK_THREADS");
    std::lock_guard guard(lock);
    const std::string whole = value.empty() ? "" : std::getenv("CALLHOOK_THREADS");
    if (whole != counting) {
        counting = whole;
        started = 0;
    }
    return value.empty() || started++ < std::strtoul(value[0].c_str(), nullptr, 10);
}

// A call that only waits where the test holds it, before it runs.
void holdBefore(const char* call, const char* name) {
    std::lock_guard guard(hooks().lock);
    hooks().holdOnce(call, name);
}

int hookedOpenAt(OpenAt real, int directoryFd, const char* name, int flags, mode_t mode) {
    const char* unopenable = std::getenv("CALLHOOK_NO_DESCRIPTORS");
    if (unopenable != nullptr && lastComponent(name) == unopenable) {
        errno = EMFILE;
        return -1;
    }
    Hooks& h = hooks();
    std::lock_guard guard(h.lock);
    h.holdOnce("openat", name);
    if (!h.opensTheDirectory(directoryFd, name)) {
        const int fd = real(directoryFd, name, flags, mode);
        const int saved = errno;
        h.noteOpened(name, flags, fd);
        errno = saved;
        return fd;
    }
    h.swap.toDirectory();
    const bool meetsTheLink = h.opens++ % 2 == 0;
    if (meetsTheLink) h.swap.toLink();
    const int fd = real(directoryFd, name, flags, mode);
    const int saved = errno;
    if (meetsTheLink) h.swap.toDirectory();
    else h.swap.toLink();
    h.swappedUntilWaited = !meetsTheLink;
    append(h.log, meetsTheLink ? "link\n" : "directory\n");
    errno = saved;
    return fd;
}

mode_t modeArgument(int flags, va_list arguments) {
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int openat(int directoryFd, const char* name, int flags, ...) {
    static const auto real = nextDefinition<OpenAt>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return hookedOpenAt(real, directoryFd, name, flags, mode);
}

int openat64(int directoryFd, const char* name, int flags, ...) {
    static const auto real = nextDefinition<OpenAt>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return hookedOpenAt(real, directoryFd, name, flags, mode);
}

int unlinkat(int directoryFd, const char* name, int flags) {
    static const auto real = nextDefinition<UnlinkAt>("unlinkat");
    holdBefore("unlinkat", name);
    return real(directoryFd, name, flags);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    static const auto real = nextDefinition<RenameAt>("renameat");
    holdBefore("renameat", from);
    if (!renameAllowed(from)) return -1;
    return real(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags) {
    static const auto real = nextDefinition<RenameAt2>("renameat2");
    holdBefore("renameat", from);
    if (!renameAllowed(from)) return -1;
    if ((flags & RENAME_NOREPLACE) != 0 && isSet("CALLHOOK_NO_NOREPLACE")) {
        errno = EINVAL;
        return -1;
    }
    return real(fromDirectory, from, toDirectory, to, flags);
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    static const auto real = nextDefinition<LinkAt>("linkat");
    holdBefore("linkat", from);
    if (isSet("CALLHOOK_NO_LINK")) {
        errno = EPERM;
        return -1;
    }
    return real(fromDirectory, from, toDirectory, to, flags);
}

FILE* fdopen(int fd, const char* mode) {
    static const auto real = nextDefinition<FdOpen>("fdopen");
    FILE* stream = real(fd, mode);
    const int saved = errno;
    Hooks& h = hooks();
    std::lock_guard guard(h.lock);
    if (stream != nullptr && h.unwritable.erase(fd) != 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int reading = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
        if (reading >= 0) {
            ::dup3(reading, fd, O_CLOEXEC);
            ::close(reading);
        }
    }
    errno = saved;
    return stream;
}

pid_t waitpid(pid_t process, int* status, int options) {
    static const auto real = nextDefinition<WaitPid>("waitpid");
    const pid_t waited = real(process, status, options);
    const int saved = errno;
    Hooks& h = hooks();
    std::lock_guard guard(h.lock);
    if (waited > 0 && h.swappedUntilWaited) {
        h.swap.toDirectory();
        h.swappedUntilWaited = false;
    }
    errno = saved;
    return waited;
}

int flock(int fd, int operation) {
    static const auto real = nextDefinition<Flock>("flock");
    if (std::getenv("CALLHOOK_NO_LOCKS") != nullptr) {
        errno = ENOLCK;
        return -1;
    }
    const int locked = real(fd, operation);
    const int saved = errno;
    const std::vector<std::string> value = parts("CALLHOOK_LOCKS");
    struct stat file, locking;
    if (locked != 0 && saved == EWOULDBLOCK && value.size() == 2 && ::stat(value[0].c_str(), &file) == 0 &&
        ::fstat(fd, &locking) == 0 && file.st_dev == locking.st_dev && file.st_ino == locking.st_ino)
        append(value[1], "busy\n");
    errno = saved;
    return locked;
}

ssize_t getdents64(int fd, void* records, size_t size) {
    static const auto real = nextDefinition<GetDents64>("getdents64");
    const std::vector<std::string> value = parts("CALLHOOK_LISTINGS");
    struct stat directory, reading;
    if (value.size() == 2 && ::lseek(fd, 0, SEEK_CUR) == 0 && ::stat(value[0].c_str(), &directory) == 0 &&
        ::fstat(fd, &reading) == 0 && directory.st_dev == reading.st_dev && directory.st_ino == reading.st_ino)
        append(value[1], "listing\n");
    return real(fd, records, size);
}

int clock_gettime(clockid_t clock, struct timespec* time) {
    static const auto real = nextDefinition<ClockGetTime>("clock_gettime");
    const int result = real(clock, time);
    const char* step = clock == CLOCK_MONOTONIC_COARSE ? std::getenv("CALLHOOK_CLOCK") : nullptr;
    if (result != 0 || step == nullptr) return result;
    static std::atomic<int64_t> start{-1};
    static std::atomic<int64_t> reads{0};
    const int64_t now = int64_t{time->tv_sec} * 1000 + time->tv_nsec / 1'000'000;
    int64_t expected = -1;
    start.compare_exchange_strong(expected, now);
    const int64_t virtualTime = start.load() + reads++ * std::atoll(step);
    time->tv_sec = static_cast<time_t>(virtualTime / 1000);
    time->tv_nsec = static_cast<long>(virtualTime % 1000 * 1'000'000);
    return 0;
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) {
    static const auto real = nextDefinition<ThreadCreate>("pthread_create");
    if (!threadMayStart()) return EAGAIN;
    return real(thread, attributes, start, argument);
}

} // extern "C"
