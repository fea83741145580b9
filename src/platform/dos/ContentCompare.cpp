// The comparison of contents: size classes of each group handed out to
// worker threads, the caller's thread telling the progress and watching the
// keyboard meanwhile.
#include "platform/ContentCompare.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/StableSort.h"
#include "platform/dos/IdenticalClasses.h"
#include "platform/dos/PackedDateTime.h"

namespace dos {

namespace {

constexpr size_t MostOpenInAClass = 64;
// Sizes are capped here before they are compared with listed ones, and partLargeFiles looks for
// classes of exactly this size.
constexpr uint64_t LargestDosSize = 0xFFFFFFFF;
// Descriptors left to the rest of the program.
constexpr rlim_t DescriptorsKept = 64;

// The files of one group that share a size, by their numbers in the input.
struct SizeClass {
    size_t group = 0;
    uint64_t size = 0;
    std::vector<size_t> files;
};

// Whether a regular file is the one the tables list.
bool isListed(const ContentFile& file, const struct stat& info) {
    const ListedEntry& listed = file.listed;
    // The device and inode count only when the listing recorded them; otherwise size, date and
    // time decide alone.
    if (listed.identityKnown &&
        !(EntryIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)} == listed.identity))
        return false;
    const dosfs::PackedDateTime stamp = dosfs::packHostTime(info.st_mtime);
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // Both sizes are capped first: a file of 5 GiB listed as 0xFFFFFFFF still matches, since both
    // sides become 0xFFFFFFFF.
    return std::min(size, LargestDosSize) == std::min(file.size, LargestDosSize) && stamp.date == listed.date &&
           stamp.time == listed.time;
}

// A class's files on the host, each opened only while it is the listed file.
class HostFiles : public dosfs::ContentSource {
public:
    // Keeps references to the class, files and paths, so all three must outlive this object. The
    // descriptors run parallel to the class's files, with -1 for one that isn't open.
    HostFiles(const SizeClass& sizeClass, const std::vector<ContentFile>& files, const std::vector<std::string>& paths)
        : class_(sizeClass), files_(files), paths_(paths), descriptors_(sizeClass.files.size(), -1) {}
    ~HostFiles() override {
        for (int fd : descriptors_)
            if (fd >= 0) ::close(fd);
    }
    HostFiles(const HostFiles&) = delete;
    HostFiles& operator=(const HostFiles&) = delete;

    bool open(size_t file) override {
        // The caller counts files within the class; this turns that position into the number used
        // by files_ and paths_.
        const size_t number = class_.files[file];
        const std::string& path = paths_[number];
        if (path.empty()) return false;
        // O_NONBLOCK keeps the open from waiting on a FIFO, O_NOCTTY keeps a terminal from
        // becoming the controlling one, and O_NOFOLLOW makes a final link fail. The type is then
        // checked on the descriptor itself, so it is that of the object opened.
        const int fd = ::openat(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return false;
        struct stat info {};
        // The exact class size is checked as well, because isListed caps sizes: files of 5 and 6
        // GiB could both pass it, yet only one belongs in this class.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !isListed(files_[number], info) ||
            static_cast<uint64_t>(info.st_size) != class_.size) {
            ::close(fd);
            return false;
        }
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        descriptors_[file] = fd;
        return true;
    }
    ssize_t read(size_t file, uint64_t offset, void* into, size_t count) override {
        // Reading at an explicit offset leaves no file position to keep between calls.
        return ::pread(descriptors_[file], into, count, static_cast<off_t>(offset));
    }
    void close(size_t file) override {
        if (descriptors_[file] >= 0) ::close(descriptors_[file]);
        descriptors_[file] = -1;
    }

private:
    const SizeClass& class_;
    const std::vector<ContentFile>& files_;
    const std::vector<std::string>& paths_;
    std::vector<int> descriptors_;
};

// The workers and the files each may hold open at once.
struct Budget {
    unsigned threads;
    size_t batch;
};

// Shares the descriptor limit among the workers, allowing for two files each, the fewest a
// comparison can use. With a limit of 256 and 8 threads, 192 are available and each batch is 24;
// with a limit of 70, 6 are available, so the threads drop to 3 with batches of 2.
Budget budgetFor(unsigned threads) {
    rlimit limit{};
    rlim_t available = MostOpenInAClass * threads;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        available = limit.rlim_cur > DescriptorsKept ? limit.rlim_cur - DescriptorsKept : 2;
    const auto most = static_cast<unsigned>(std::max<rlim_t>(available / 2, 1));
    threads = std::clamp(threads, 1u, most);
    const auto batch = static_cast<size_t>(available / threads);
    return {threads, std::clamp<size_t>(batch, 2, MostOpenInAClass)};
}

// Host paths of the files wanted, a directory at a time; false when stop
// (asked before each directory) said so.
bool findHostPaths(const std::vector<ContentFile>& files, const std::vector<size_t>& wanted,
                   const std::function<bool()>& stop, std::vector<std::string>& paths) {
    std::map<std::string_view, std::vector<size_t>> byDirectory;
    for (size_t file : wanted) byDirectory[files[file].directory].push_back(file);
    std::vector<std::string> names;
    std::vector<std::string> found;
    for (const auto& [directory, numbers] : byDirectory) {
        if (stop && stop()) return false;
        names.clear();
        for (size_t file : numbers) names.emplace_back(files[file].name);
        // The paths of a directory that can't be resolved stay empty, which HostFiles::open,
        // partLargeFiles and stillListed each take as a file they can't reach.
        if (!hostPathsIn(std::string(directory).c_str(), names, found)) continue;
        for (size_t i = 0; i < numbers.size(); ++i) paths[numbers[i]] = std::move(found[i]);
    }
    return true;
}

// Tables of an earlier version hold a size of 4 GiB and more as the largest
// 32-bit one: the files listed at that size are parted by their sizes now.
void partLargeFiles(std::vector<SizeClass>& classes, const std::vector<std::string>& paths, uint64_t& toRead) {
    std::vector<SizeClass> parted;
    for (SizeClass& sizeClass : classes) {
        if (sizeClass.size != LargestDosSize) {
            parted.push_back(std::move(sizeClass));
            continue;
        }
        std::map<uint64_t, std::vector<size_t>> bySize;
        for (size_t file : sizeClass.files) {
            struct stat info {};
            const bool known = !paths[file].empty() && ::stat(paths[file].c_str(), &info) == 0;
            // A file whose size can't be learned stays at the listed size, in a class with others
            // like it.
            bySize[known ? static_cast<uint64_t>(info.st_size) : LargestDosSize].push_back(file);
        }
        for (auto& [size, numbers] : bySize) {
            if (numbers.size() < 2) {
                // A file left alone at its size has no possible twin, so it leaves the total too.
                // Three files of 5, 5 and 6 GiB become one class of two, and toRead falls by one.
                --toRead;
                continue;
            }
            parted.push_back({sizeClass.group, size, std::move(numbers)});
        }
    }
    classes = std::move(parted);
}

} // namespace

ContentComparison compareContents(const std::vector<ContentFile>& files, const std::vector<size_t>& groupStarts,
                                  const ContentProgress& progress) {
    // Groups are half-open ranges and the last ends with the input: starts 0 and 3 with five files
    // give 0 to 2 and 3 to 4.
    const auto groupEnd = [&](size_t group) {
        return group + 1 < groupStarts.size() ? groupStarts[group + 1] : files.size();
    };
    ContentComparison result;
    result.sets.assign(files.size(), 0);
    // True until a class of the group is left undecided; a group without any class has nothing to
    // compare and stays true.
    result.compared.assign(groupStarts.size(), true);
    std::vector<SizeClass> classes;
    uint64_t toRead = 0;
    for (size_t group = 0; group < groupStarts.size(); ++group) {
        const size_t end = groupEnd(group);
        std::map<uint64_t, std::vector<size_t>> bySize;
        for (size_t file = groupStarts[group]; file < end; ++file) bySize[files[file].size].push_back(file);
        for (auto& [size, numbers] : bySize) {
            // A file with a size of its own can't equal another in its group, so it is never
            // opened or counted.
            if (numbers.size() < 2) continue;
            toRead += numbers.size();
            classes.push_back({group, size, std::move(numbers)});
        }
    }
    std::vector<std::string> paths(files.size());
    std::vector<size_t> wanted;
    for (const SizeClass& sizeClass : classes) wanted.insert(wanted.end(), sizeClass.files.begin(), sizeClass.files.end());
    if (!findHostPaths(files, wanted, [&] { return progress && progress(0, toRead); }, paths)) {
        for (const SizeClass& sizeClass : classes) result.compared[sizeClass.group] = false;
        result.stopped = true;
        return result;
    }

    // Needs the paths just found, and must come before the result vectors below are sized, as it
    // changes the number of classes.
    partLargeFiles(classes, paths, toRead);
    const Budget budget = budgetFor(sortThreads());
    std::vector<std::vector<int64_t>> found(classes.size());
    // One char per class and not vector<bool>, whose packed bits would have workers writing to the
    // same byte. Each worker writes only the slots of indexes it took from next, so found and
    // finished need no lock.
    std::vector<char> finished(classes.size(), 0);
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> decided{0};
    std::mutex mutex;
    std::condition_variable done;
    unsigned running = 0;
    // here: on the caller's thread, for want of any other, looking at the
    // keyboard between the classes.
    const auto work = [&](bool here) {
        for (size_t i; !stop.load() && (i = next.fetch_add(1)) < classes.size();) {
            HostFiles source(classes[i], files, paths);
            finished[i] = dosfs::identicalClasses(classes[i].files.size(), classes[i].size, source, budget.batch,
                                                  stop, found[i]);
            decided.fetch_add(classes[i].files.size());
            if (here && progress && progress(decided.load(), toRead)) stop = true;
        }
        // The caller's thread was never counted in running, and taking one from zero would wrap
        // round.
        if (here) return;
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        done.notify_all();
    };
    std::vector<std::thread> workers;
    {
        // The workers take no signal: the handlers run where the program works.
        sigset_t all, old;
        // A new thread inherits the mask of the one that creates it, so everything is blocked
        // before the first worker starts and restored after the last.
        sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &old);
        for (unsigned i = 0; i < budget.threads; ++i) {
            // Held until running is raised, so a worker that finishes at once can't lower the
            // count before it has been counted.
            const std::lock_guard<std::mutex> lock(mutex);
            try {
                workers.emplace_back(work, false);
                ++running;
            } catch (const std::system_error&) {
                break; // the threads there are do the work
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    if (workers.empty()) work(true);
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
        // Wakes at least about every 50 ms, so that progress is told and a stop is noticed even
        // while no worker ends. An early wake does no harm, as the loop tests running again.
        done.wait_for(lock, std::chrono::milliseconds(50));
        // Released while progress runs, so that a worker ending meanwhile can lower running
        // without waiting for it.
        lock.unlock();
        if (progress && progress(decided.load(), toRead)) stop = true;
        lock.lock();
    }
    lock.unlock();
    // Only after the joins are found and finished read without a lock.
    for (std::thread& worker : workers) worker.join();
    result.stopped = stop.load();

    // Sets numbered within each group in the order of their first files.
    std::vector<std::map<int64_t, size_t>> members(classes.size());
    // Counts the files behind each class number, so that a file equal to no other can be told from
    // a real set.
    for (size_t i = 0; i < classes.size(); ++i) {
        if (!finished[i]) {
            result.compared[classes[i].group] = false;
            continue;
        }
        for (int64_t of : found[i]) {
            if (of == dosfs::UnreadableFile) ++result.unreadable;
            else ++members[i][of];
        }
    }
    // Files that were in no finished class keep the unreadable mark, and the numbering below
    // passes over them in the same way.
    std::vector<std::pair<size_t, int64_t>> classOf(files.size(), {0, dosfs::UnreadableFile});
    for (size_t i = 0; i < classes.size(); ++i)
        if (finished[i])
            for (size_t k = 0; k < classes[i].files.size(); ++k) classOf[classes[i].files[k]] = {i, found[i][k]};
    for (size_t group = 0; group < groupStarts.size(); ++group) {
        // One unfinished class leaves its whole group without sets, even where other classes of it
        // were decided.
        if (!result.compared[group]) continue;
        const size_t end = groupEnd(group);
        std::map<std::pair<size_t, int64_t>, uint32_t> numbers;
        for (size_t file = groupStarts[group]; file < end; ++file) {
            const auto& [sizeClass, of] = classOf[file];
            if (of == dosfs::UnreadableFile || members[sizeClass][of] < 2) continue;
            // The key includes the size class because content numbers are told apart only within
            // one. A known key returns its old number; a new one gets the next. If files 0 and 3
            // match, and so do 1 and 2, files 0 to 3 get 1, 2, 2, 1.
            const auto [at, added] = numbers.emplace(classOf[file], static_cast<uint32_t>(numbers.size() + 1));
            result.sets[file] = at->second;
        }
    }
    return result;
}

std::vector<bool> stillListed(const std::vector<ContentFile>& files) {
    std::vector<size_t> all(files.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    std::vector<std::string> paths(files.size());
    // With no stop function the search can't be cut short, so its result needs no look; unresolved
    // files have empty paths and come out as not listed.
    findHostPaths(files, all, {}, paths);
    std::vector<bool> listed(files.size(), false);
    for (size_t i = 0; i < files.size(); ++i) {
        // As a comparison opens it: a link is never the file.
        struct stat info {};
        listed[i] = !paths[i].empty() && ::lstat(paths[i].c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                    isListed(files[i], info);
    }
    return listed;
}

} // namespace dos
