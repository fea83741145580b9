// Directories read ahead of a walk's searches on threads: the searches find
// what the serial walk finds, a change made after a directory was read ahead
// is seen, what is ahead stays within its window, and a walk given up or
// ended leaves no thread and no descriptor behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/DosDriveFixture.h"
#include "platform/DosServices.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/ReadAheadSetting.h"
#include "support/ThreadMeeting.h"

namespace {

using dosfs::DosFileSystem;
using dosfs::ReadAhead;

// The process's open descriptors, less the one that lists them.
size_t openDescriptors() {
    size_t count = 0;
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return 0;
    while (const dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.') ++count;
    closedir(listing);
    return count - 1;
}

// The process's threads of that name (as the kernel keeps it, at most 15
// characters): the read-ahead's are "readahead".
size_t threadsNamed(const std::string& name) {
    size_t count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        const std::string comm = testsupport::readFile(std::string("/proc/self/task/") + task->d_name + "/comm");
        if (comm == name + "\n") ++count;
    }
    closedir(tasks);
    return count;
}

// A hand-shake with a reading thread: it says which directory it is about
// to read and, for the one the test names, waits until the test lets it go.
class ReadGate {
public:
    explicit ReadGate(std::string held) : held_(std::move(held)) {}
    void reached(const std::string& hostPath) {
        std::unique_lock lock(mutex_);
        ++reads_;
        if (hostPath.size() < held_.size() || hostPath.compare(hostPath.size() - held_.size(), held_.size(), held_) != 0)
            return;
        arrived_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void waitForArrival() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return arrived_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    size_t reads() {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    std::string held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool arrived_ = false;
    bool released_ = false;
    size_t reads_ = 0;
};

class DosReadAhead : public dostest::DosDrive {
protected:
    ~DosReadAhead() override {
        // The threads end before the hook and its gate go.
        dosfs::installedFileSystem().readAhead().setWindow(ReadAhead::Window{});
        dosfs::installedFileSystem().readAhead().setBeforeRead(nullptr);
    }

    // A gate on the reading of the directory whose host path ends so, which
    // stays until the threads have ended.
    ReadGate& gateAt(const std::string& held) {
        gate_.emplace(held);
        dosfs::installedFileSystem().readAhead().setBeforeRead([this](const std::string& path) { gate_->reached(path); });
        return *gate_;
    }
    std::optional<ReadGate> gate_;

    // Equal names in several places, long names and their aliases (two of
    // them colliding), hidden files and directories, links to a file, to a
    // directory and to nothing, empty directories, a directory too deep for
    // a DOS path, one that can't be read (for any user but root).
    void makeTree() {
        for (int d = 0; d < 12; ++d) {
            const std::string dir = "TREE/D" + std::to_string(d);
            file(dir + "/SAME.TXT", std::string(static_cast<size_t>(d), 'x'));
            file(dir + "/Long name " + std::to_string(d % 3) + ".txt");
            file(dir + "/.hidden");
            directory(dir + "/EMPTY");
            for (int s = 0; s < d % 4; ++s) file(dir + "/SUB" + std::to_string(s) + "/SAME.TXT");
        }
        file("TREE/report 2024.txt");
        file("TREE/Report 2024.TXT");
        file("TREE/.cache/SAME.TXT");
        ASSERT_EQ(symlink("D1", host("TREE/LINKDIR").c_str()), 0);
        ASSERT_EQ(symlink("D1/SAME.TXT", host("TREE/LINK.TXT").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", host("TREE/DANGLING").c_str()), 0);
        file("TREE/DEEP/DIRECTORY.ONE/DIRECTORY.TWO/DIRECTORY.THR/DIRECTORY.FOU/DIRECTORY.FIV/DIRECTORY.SIX/"
             "DIRECTORY.SEV/SAME.TXT");
        file("TREE/SHUT/SAME.TXT");
        ASSERT_EQ(chmod(host("TREE/SHUT").c_str(), 0), 0);
        ASSERT_EQ(configure(), "");
    }
    void TearDown() override {
        if (testsupport::fileExists(host("TREE/SHUT"))) chmod(host("TREE/SHUT").c_str(), 0755);
    }

    // What a build's walk finds, as it asks: a directory's files, then each
    // subdirectory's tree; each line the directory, the name and all that
    // the search area tells of the entry.
    static void walk(const std::string& directory, std::vector<std::string>& lines) {
        dos::DirectorySearch search;
        const std::string pattern = directory + "\\*.*";
        for (int status = dos::findFirst(pattern.c_str(), dos::AnyFileMask, search); status == 0;
             status = dos::findNext(search))
            lines.push_back(directory + "\\" + search.name() + " " + std::to_string(search.attribute()) + " " +
                            std::to_string(search.time()) + " " + std::to_string(search.date()) + " " +
                            std::to_string(search.size()));
        std::vector<std::string> subdirectories;
        for (int status = dos::findFirst(pattern.c_str(), dos::AttributeDirectory, search); status == 0;
             status = dos::findNext(search))
            if (search.name()[0] != '.' && (search.attribute() & dos::AttributeDirectory))
                walk(directory + "\\" + search.name(), lines);
    }
    static std::vector<std::string> walkWith(unsigned threads, const ReadAhead::Window& window) {
        dosfs::installedFileSystem().setReadAheadThreads(threads);
        dosfs::installedFileSystem().readAhead().setWindow(window);
        std::vector<std::string> lines;
        walk("C:\\TREE", lines);
        dosfs::installedFileSystem().forgetHeldDirectories();
        return lines;
    }
};

TEST(ReadAheadSetting, WholeNumbersUpToSixtyFour) {
    const struct {
        const char* text;
        unsigned processors;
        const char* complaint; // "" when accepted
        unsigned threads;
    } cases[] = {
        {"", 8, "", 8},
        {"", 1, "", 1},
        {"", 200, "", 64},
        {"0", 8, "", 0},
        {"1", 8, "", 1},
        {"007", 8, "", 7},
        {"64", 8, "", 64},
        {"65", 8, "TWINHUNT_READAHEAD: '65' is more than 64 threads", 0},
        {"99999999999999999999", 8, "TWINHUNT_READAHEAD: '99999999999999999999' is more than 64 threads", 0},
        {"-1", 8, "TWINHUNT_READAHEAD: '-1' is not a whole number of threads", 0},
        {"4x", 8, "TWINHUNT_READAHEAD: '4x' is not a whole number of threads", 0},
        {" 4", 8, "TWINHUNT_READAHEAD: ' 4' is not a whole number of threads", 0},
        {"auto", 8, "TWINHUNT_READAHEAD: 'auto' is not a whole number of threads", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned threads = 12345;
        EXPECT_EQ(dosfs::parseReadAheadSetting(c.text, c.processors, threads), c.complaint);
        if (*c.complaint == '\0') {
            EXPECT_EQ(threads, c.threads);
        }
    }
}

// As many threads read directories ahead as TWINHUNT_READAHEAD says, by
// default one a processor: once the walk has listed a directory of more
// subdirectories than threads, they all come to read at once, and while they
// wait there the process has that many read-ahead threads.
TEST_F(DosReadAhead, AsManyThreadsReadAsTheSettingSays) {
    for (int d = 0; d < 70; ++d) file("TREE/D" + std::to_string(d) + "/F.TXT");
    const unsigned processors = std::min(dosfs::affinityProcessors(), 64u);
    const struct {
        const char* setting; // nullptr: unset
        unsigned threads;
    } cases[] = {{"0", 0}, {"1", 1}, {"3", 3}, {"64", 64}, {nullptr, processors}};
    ReadAhead& readAhead = dosfs::installedFileSystem().readAhead();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting) setenv("TWINHUNT_READAHEAD", c.setting, 1);
        else unsetenv("TWINHUNT_READAHEAD");
        ASSERT_EQ(configure(), "");
        testsupport::ThreadMeeting meeting(c.threads);
        size_t named = 0;
        meeting.onceAllCame([&] { named = threadsNamed("readahead"); });
        readAhead.setBeforeRead([&](const std::string&) { meeting.arrive(); });
        // The walk lists the top and goes no further while the threads meet.
        EXPECT_EQ(find("C:\\TREE\\*.*", dos::AnyFileMask).size(), 0u);
        meeting.waitForAll();
        if (c.threads == 0) named = threadsNamed("readahead");
        readAhead.stop(); // before the meeting goes
        readAhead.setBeforeRead(nullptr);
        dosfs::installedFileSystem().forgetHeldDirectories(); // the next case reads them again
        EXPECT_FALSE(meeting.incomplete());
        EXPECT_EQ(meeting.threads().size(), c.threads);
        EXPECT_EQ(named, c.threads);
    }
}

// Every search finds what the serial walk finds; once the walk is over, no
// directory it left (closed on the reading threads) is still open.
TEST_F(DosReadAhead, SearchesFindWhatTheSerialWalkFinds) {
    makeTree();
    if (HasFatalFailure()) return;
    const std::vector<std::string> serial = walkWith(0, ReadAhead::Window{});
    ASSERT_GT(serial.size(), 50u);
    const size_t descriptorsBefore = openDescriptors();
    const struct {
        unsigned threads;
        ReadAhead::Window window;
    } cases[] = {
        {1, {}}, {2, {}}, {8, {}}, {64, {}}, {3, {1, 1}}, {4, {2, 5}}, {8, {1, 100000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, window " + std::to_string(c.window.directories) + "/" +
                     std::to_string(c.window.entries));
        EXPECT_EQ(walkWith(c.threads, c.window), serial);
        EXPECT_EQ(openDescriptors(), descriptorsBefore);
    }
}

// A walk that passes over directories of the plan (every third one) and
// looks elsewhere in between: what was read ahead for the directories passed
// over goes, and every search still finds what the serial walk finds.
TEST_F(DosReadAhead, AWalkThatLeavesThePlanFindsWhatTheSerialWalkFinds) {
    for (int d = 0; d < 90; ++d)
        file("TREE/D" + std::to_string(d % 9) + "/E" + std::to_string(d) + "/F" + std::to_string(d % 4) + ".TXT");
    file("ASIDE/A.TXT");
    ASSERT_EQ(configure(), "");
    auto skippingWalk = [](unsigned threads) {
        dosfs::installedFileSystem().setReadAheadThreads(threads);
        std::vector<std::string> lines;
        std::vector<std::string> directories{"C:\\TREE"};
        for (size_t next = 0; next < directories.size(); ++next) {
            const std::string pattern = directories[next] + "\\*.*";
            for (const auto& found : find(pattern, dos::AnyFileMask)) lines.push_back(directories[next] + found.name);
            int seen = 0;
            for (const auto& found : find(pattern, dos::AttributeDirectory))
                if (found.name[0] != '.' && (found.attribute & dos::AttributeDirectory) && seen++ % 3 != 2)
                    directories.push_back(directories[next] + "\\" + found.name);
            if (next % 7 == 3) {
                for (const auto& found : find("C:\\ASIDE\\*.*", dos::AnyFileMask)) lines.push_back(found.name);
            }
        }
        dosfs::installedFileSystem().forgetHeldDirectories();
        return lines;
    };
    const std::vector<std::string> serial = skippingWalk(0);
    ASSERT_GT(serial.size(), 40u);
    for (unsigned threads : {1u, 4u, 16u}) EXPECT_EQ(skippingWalk(threads), serial) << threads << " threads";
}

TEST_F(DosReadAhead, WhatIsAheadStaysWithinTheWindow) {
    for (int d = 0; d < 40; ++d) file("TREE/D" + std::to_string(d) + "/SUB/F.TXT");
    ASSERT_EQ(configure(), "");
    ReadAhead& readAhead = dosfs::installedFileSystem().readAhead();
    size_t most = 0;
    std::mutex mutex;
    // The walk waits for the first directory read ahead; the others are
    // read as the threads come to them.
    readAhead.setWindow(ReadAhead::Window{3, 100000});
    ReadGate& gate = gateAt("/TREE/D0");
    readAhead.setBeforeRead([&](const std::string& path) {
        const size_t ahead = readAhead.directoriesAhead();
        {
            std::lock_guard lock(mutex);
            if (ahead > most) most = ahead;
        }
        gate.reached(path);
    });
    dosfs::installedFileSystem().setReadAheadThreads(4);
    std::vector<std::string> lines;
    EXPECT_EQ(find("C:\\TREE\\*.*", dos::AnyFileMask).size(), 0u);
    gate.waitForArrival();
    gate.release();
    walk("C:\\TREE", lines);
    readAhead.stop(); // before the hook's counts go
    EXPECT_EQ(lines.size(), 40u);
    std::lock_guard lock(mutex);
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, 3u);
}

TEST_F(DosReadAhead, DirectoriesAheadLeaveTheWalkDescriptorsToOpen) {
    for (int d = 0; d < 120; ++d) file("TREE/D" + std::to_string(d % 6) + "/E" + std::to_string(d) + "/F.TXT");
    ASSERT_EQ(configure(), "");
    const std::vector<std::string> serial = walkWith(0, ReadAhead::Window{});
    ASSERT_EQ(serial.size(), 120u);
    // Room for 16 more descriptors than are open now: a window of 256
    // directories, each holding its own, would take them all.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = openDescriptors() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const std::vector<std::string> ahead = walkWith(8, ReadAhead::Window{});
    const std::vector<std::string> narrow = walkWith(8, ReadAhead::Window{1, 1});
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    dosfs::installedFileSystem().readAhead().setWindow(ReadAhead::Window{});
    EXPECT_EQ(ahead, serial);
    EXPECT_EQ(narrow, serial);
}

// The size of the process's table of descriptors, as the kernel has grown it.
size_t descriptorTableSize() {
    const std::string status = testsupport::readFile("/proc/self/status");
    const size_t at = status.find("\nFDSize:");
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + 8));
}

// Grown while reading threads run, the table would make every thread wait:
// it is grown before the first of them reads, to what the window can hold
// open (its directories and a descriptor for each of 8 threads), within the
// limit. In a child process, whose table starts at the size its open
// descriptors need, with a window past that size.
TEST_F(DosReadAhead, TheDescriptorTableIsGrownBeforeAThreadReads) {
    for (int d = 0; d < 8; ++d) file("TREE/D" + std::to_string(d) + "/F.TXT");
    ASSERT_EQ(configure(), "");
    enum Outcome { Grown, NotGrown, NoRoom, WalkFailed };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const size_t window = descriptorTableSize() + 512;
        rlimit descriptors;
        if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_max < 8 * window) _exit(NoRoom);
        descriptors.rlim_cur = 8 * window;
        if (setrlimit(RLIMIT_NOFILE, &descriptors) != 0) _exit(NoRoom);
        dosfs::installedFileSystem().readAhead().setWindow(ReadAhead::Window{window, 100000});
        std::atomic<size_t> atFirstRead{0};
        dosfs::installedFileSystem().readAhead().setBeforeRead([&](const std::string&) {
            size_t none = 0;
            if (atFirstRead.compare_exchange_strong(none, descriptorTableSize() + 1)) atFirstRead.notify_all();
        });
        std::vector<std::string> lines;
        dosfs::installedFileSystem().setReadAheadThreads(8);
        // The walk's first search plans the directories below; the walk goes
        // on once a thread is about to read one.
        find("C:\\TREE\\*.*", dos::AnyFileMask);
        atFirstRead.wait(0);
        walk("C:\\TREE", lines);
        dosfs::installedFileSystem().readAhead().stop();
        if (lines.size() != 8) _exit(WalkFailed);
        _exit(atFirstRead > window + 8 ? Grown : NotGrown);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Grown);
}

// A walk that comes to a directory still being read reads the next ones
// nobody reads yet itself rather than wait: with the one reading thread held
// in A, the walk entering A meets it by reading B. Were it to wait for A,
// the meeting would give up and say so.
TEST_F(DosReadAhead, AWalkThatWouldWaitReadsAheadItself) {
    for (const char* d : {"A", "B", "C", "D"}) file(std::string("TREE/") + d + "/F.TXT");
    ASSERT_EQ(configure(), "");
    ReadAhead& readAhead = dosfs::installedFileSystem().readAhead();
    testsupport::ThreadMeeting meeting(2);
    std::mutex mutex;
    std::condition_variable changed;
    bool readingA = false;
    readAhead.setBeforeRead([&](const std::string& path) {
        if (path.ends_with("/TREE/A")) {
            std::lock_guard lock(mutex);
            readingA = true;
            changed.notify_all();
        }
        meeting.arrive();
    });
    dosfs::installedFileSystem().setReadAheadThreads(1);
    EXPECT_EQ(find("C:\\TREE\\*.*", dos::AnyFileMask).size(), 0u);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return readingA; });
    }
    for (const char* d : {"A", "B", "C", "D"})
        EXPECT_EQ(find(std::string("C:\\TREE\\") + d + "\\*.*", dos::AnyFileMask),
                  (std::vector<dostest::Found>{{"F.TXT", 0x20}}))
            << d;
    readAhead.stop(); // before the meeting goes
    readAhead.setBeforeRead(nullptr);
    dosfs::installedFileSystem().forgetHeldDirectories();
    EXPECT_FALSE(meeting.incomplete());
    EXPECT_TRUE(meeting.threads().contains(std::this_thread::get_id()));
}

TEST_F(DosReadAhead, ADirectoryChangedAfterItWasReadAheadIsReadAgain) {
    file("TREE/A/OLD.TXT");
    file("TREE/B/OLD.TXT");
    // A's time is long past, so that the new file moves it.
    const timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host("TREE/A").c_str(), old, 0), 0);
    ASSERT_EQ(configure(), "");
    // One thread reads in the walk's order: when it comes to B, A is read.
    ReadGate& gate = gateAt("/TREE/B");
    dosfs::installedFileSystem().setReadAheadThreads(1);
    EXPECT_EQ(find("C:\\TREE\\*.*", dos::AnyFileMask).size(), 0u);
    EXPECT_EQ(find("C:\\TREE\\*.*", dos::AttributeDirectory).size(), 4u); // with . and ..
    gate.waitForArrival();
    file("TREE/A/NEW.TXT");
    gate.release();
    EXPECT_EQ(find("C:\\TREE\\A\\*.*", dos::AnyFileMask),
              (std::vector<dostest::Found>{{"NEW.TXT", 0x20}, {"OLD.TXT", 0x20}}));
    EXPECT_EQ(gate.reads(), 2u);
}

TEST_F(DosReadAhead, AWalkGivenUpLeavesNoThreadAndNoDescriptor) {
    for (int d = 0; d < 30; ++d) file("TREE/D" + std::to_string(d) + "/SUB/F.TXT");
    file("TEMP.TMP");
    ASSERT_EQ(configure(), "");
    const size_t descriptorsBefore = openDescriptors();
    ReadGate& gate = gateAt("/TREE/D5");
    dosfs::installedFileSystem().setReadAheadThreads(4);
    // The walk lists the top and goes no further, as a key stops it; the
    // read-ahead is under way meanwhile.
    EXPECT_EQ(find("C:\\TREE\\*.*", dos::AnyFileMask).size(), 0u);
    gate.waitForArrival();
    EXPECT_GE(threadsNamed("readahead"), 1u);
    EXPECT_GT(openDescriptors(), descriptorsBefore);
    gate.release();
    // What a stopped build does next: its temporary files go.
    EXPECT_EQ(dos::deleteFile("C:\\TEMP.TMP"), 0);
    EXPECT_EQ(dosfs::installedFileSystem().readAhead().threadsRunning(), 0u);
    EXPECT_EQ(dosfs::installedFileSystem().readAhead().entriesAhead(), 0u);
    EXPECT_EQ(openDescriptors(), descriptorsBefore);
    // Every thread was joined; the kernel takes a joined thread off the
    // process's list just after it woke the join.
    size_t threads = threadsNamed("readahead");
    for (int tries = 0; threads != 0 && tries < 100000; ++tries) {
        sched_yield();
        threads = threadsNamed("readahead");
    }
    EXPECT_EQ(threads, 0u);
}

} // namespace

TEST_F(DosReadAhead, AnEndedWalkLeavesNoThreadAndNoDescriptorAndKeepsItsReport) {
    file("TREE/TOP.TXT");
    for (int d = 0; d < 30; ++d) file("TREE/D" + std::to_string(d) + "/SUB/F.TXT");
    ASSERT_EQ(configure(), "");
    auto walkTheTop = [] {
        dos::startDirectoryWalk();
        dos::DirectorySearch search;
        EXPECT_EQ(dos::findFirstEntering("C:\\TREE\\*.*", dos::AnyFileMask, search), 0);
    };
    // What the walk itself holds open when it ends: the directories of its
    // last search.
    dosfs::installedFileSystem().setReadAheadThreads(0);
    walkTheTop();
    dos::endDirectoryWalk();
    const size_t descriptorsOfTheWalk = openDescriptors();
    dosfs::installedFileSystem().forgetHeldDirectories();

    ReadGate& gate = gateAt("/TREE/D5");
    dosfs::installedFileSystem().setReadAheadThreads(4);
    walkTheTop();
    gate.waitForArrival();
    EXPECT_GE(threadsNamed("readahead"), 1u);
    gate.release();
    // The threads would otherwise wait for the walk to come back, holding
    // their directories open, until they gave up waiting.
    dos::endDirectoryWalk();
    EXPECT_EQ(dosfs::installedFileSystem().readAhead().threadsRunning(), 0u);
    EXPECT_EQ(dosfs::installedFileSystem().readAhead().directoriesAhead(), 0u);
    EXPECT_EQ(openDescriptors(), descriptorsOfTheWalk);
    EXPECT_EQ(dos::directoryWalkReport().directoriesEntered, 1u);
}
