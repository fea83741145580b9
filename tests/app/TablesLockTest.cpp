// The readers of the tables (a start, --list) and their lock, end to end: a
// lock another process holds, a lock file that is none, one that is missing
// or can't be locked, a commit that was interrupted, and a listing whose
// reader went away. The waits run on the program's tick clock, which the call
// hooks move a second at each read: no test waits for time to pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <thread>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/Mount.h"
#include "support/Tmux.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::RunResult;

namespace {

// DUPES.LCK locked by another process while the object lives: the child
// takes the lock, says so through one pipe and keeps it until the other
// closes.
class OtherHolder {
public:
    OtherHolder(const std::string& path, int operation) {
        int ready[2];
        int hold[2];
        // Not passed on: the pipe closes when this process closes it.
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
            const char said = fd >= 0 && ::flock(fd, operation) == 0 ? 'y' : 'n';
            char ignored;
            if (::write(ready[1], &said, 1) == 1) static_cast<void>(::read(hold[0], &ignored, 1));
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char said = 'n';
        held_ = child_ > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
        ::close(ready[0]);
        release_ = hold[1];
    }
    ~OtherHolder() {
        if (release_ >= 0) ::close(release_);
        int status;
        if (child_ > 0) ::waitpid(child_, &status, 0);
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    bool held() const { return held_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// The call hooks with the tick clock a second further at each read, and more.
std::map<std::string, std::string> hooked(std::map<std::string, std::string> more = {}) {
    for (const auto& [name, value] : testsupport::preloadedCallHooks()) more[name] = value;
    more["CALLHOOK_CLOCK"] = "1000";
    return more;
}

RunResult list(const AppFixture& fixture, const std::map<std::string, std::string>& environment = hooked()) {
    testsupport::RunOptions options;
    options.headless = false;
    options.arguments = {"--list"};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment = environment;
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    return testsupport::runTwinHunt(options);
}

RunResult start(AppFixture& fixture, const std::map<std::string, std::string>& environment = hooked()) {
    return fixture.run("Esc", {}, {environment.begin(), environment.end()});
}

// Two pairs of files and their tables.
void build(AppFixture& fixture) {
    fixture.pairs(2, "F", 4);
    const RunResult built = fixture.run("Esc", {fixture.host("TREE")});
    ASSERT_EQ(built.exitStatus, 0) << built.standardError;
}

// Every entry of a directory with its contents ("(directory)" for one).
std::map<std::string, std::string> entries(const std::string& directory) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        found[entry.path().filename()] = entry.is_directory() ? "(directory)" : readFile(entry.path());
    return found;
}

const char ListHeader[] = "group\tstate\tsize\tmodified\tdos_path\thost_path\tsame\n";

// A run held by the call hooks at go: once it is held, another program takes
// the lock exclusively (holder) and the run goes on; reached says whether it
// got there before it ended.
RunResult runHoldingTheLockAt(AppFixture& fixture, const std::string& keys, const std::vector<std::string>& arguments,
                              const std::map<std::string, std::string>& environment, const std::string& go,
                              std::unique_ptr<OtherHolder>& holder, bool& reached) {
    RunResult result;
    std::atomic<bool> ended = false;
    std::thread running([&] {
        result = fixture.run(keys, arguments, {environment.begin(), environment.end()});
        ended = true;
    });
    reached = false;
    while (!ended && !(reached = testsupport::fileExists(go + ".held"))) ::usleep(1000);
    if (reached) holder = std::make_unique<OtherHolder>(fixture.home() + "/DUPES.LCK", LOCK_EX);
    testsupport::writeFile(go, "");
    running.join();
    return result;
}

} // namespace

TEST(TablesLock, AnotherHolderKeepsOutOnlyWhileItHoldsExclusively) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    const std::string held = "twinhunt: another program holds the tables in " + fixture.home() + " (DUPES.LCK); ";
    {
        // Readers share: a reader elsewhere keeps no one out.
        OtherHolder reader(fixture.home() + "/DUPES.LCK", LOCK_SH);
        ASSERT_TRUE(reader.held());
        const RunResult listed = list(fixture);
        EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
        EXPECT_EQ(listed.standardOutput.rfind(ListHeader, 0), 0u);
        const RunResult started = start(fixture);
        EXPECT_EQ(started.exitStatus, 0) << started.standardError;
        EXPECT_FALSE(started.anyScreenContains("Another program holds the tables"));
    }
    OtherHolder writer(fixture.home() + "/DUPES.LCK", LOCK_EX);
    ASSERT_TRUE(writer.held());
    const RunResult listed = list(fixture);
    EXPECT_EQ(listed.exitStatus, 5);
    EXPECT_EQ(listed.standardOutput, "");
    EXPECT_EQ(listed.standardError, held + "it did not let them go in 10 seconds\n");
    // The start shows the box once its wait ran out, and the key ends it.
    const RunResult started = start(fixture);
    EXPECT_EQ(started.exitStatus, 5);
    EXPECT_EQ(started.standardError, held + "the run ended without them\n");
    ASSERT_FALSE(started.screens.empty());
    EXPECT_TRUE(started.screens.front().contains("Another program holds the tables;"));
    EXPECT_TRUE(started.screens.front().contains("Any key ends the run."));
    EXPECT_TRUE(fixture.tablesPresent());
}

TEST(TablesLock, ALockFileThatIsNoneIsRefusedNamingIt) {
    struct Case {
        const char* kind;
        void (*make)(const std::string& path, const std::string& beside);
    };
    const Case cases[] = {
        {"directory", [](const std::string& path, const std::string&) { ::mkdir(path.c_str(), 0755); }},
        {"link to a file",
         [](const std::string& path, const std::string& beside) {
             testsupport::writeFile(beside + "/ELSEWHERE", "");
             static_cast<void>(::symlink((beside + "/ELSEWHERE").c_str(), path.c_str()));
         }},
        {"fifo", [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        ASSERT_NO_FATAL_FAILURE(build(fixture));
        const std::string lock = fixture.home() + "/DUPES.LCK";
        std::filesystem::remove(lock);
        c.make(lock, fixture.drive());
        const std::string line = "twinhunt: " + lock +
                                 " is not a regular file that can be locked; the tables are never read without it "
                                 "(remove it: the next run makes it anew)\n";
        const RunResult listed = list(fixture);
        EXPECT_EQ(listed.exitStatus, 5) << c.kind;
        EXPECT_EQ(listed.standardOutput, "") << c.kind;
        EXPECT_EQ(listed.standardError, line) << c.kind;
        const RunResult started = start(fixture);
        EXPECT_EQ(started.exitStatus, 5) << c.kind;
        EXPECT_EQ(started.standardError, line) << c.kind;
        EXPECT_FALSE(started.anyScreenContains("F0000.TXT")) << c.kind;
        // Left as it was.
        struct stat info;
        EXPECT_EQ(::lstat(lock.c_str(), &info), 0) << c.kind;
        EXPECT_FALSE(S_ISREG(info.st_mode)) << c.kind;
    }
}

TEST(TablesLock, WithoutALockFileOrWithoutLocksTheTablesAreRead) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    const std::string lock = fixture.home() + "/DUPES.LCK";
    // Tables of an earlier version: the lock file is made.
    std::filesystem::remove(lock);
    RunResult listed = list(fixture);
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    const std::string expected = listed.standardOutput;
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 5);
    struct stat info;
    ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // A file system without locks.
    listed = list(fixture, hooked({{"CALLHOOK_NO_LOCKS", "1"}}));
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_EQ(listed.standardOutput, expected);
    const RunResult started = start(fixture, hooked({{"CALLHOOK_NO_LOCKS", "1"}}));
    EXPECT_EQ(started.exitStatus, 0) << started.standardError;
    EXPECT_TRUE(started.lastScreen().contains("F0000.TXT"));

    // A directory that can't be written, without a lock file.
    if (!testsupport::TmpfsMount::possible()) GTEST_SKIP() << "no tmpfs mounts here";
    std::map<std::string, std::string> tables = entries(fixture.home());
    tables.erase("DUPES.LCK");
    testsupport::TmpfsMount readOnly(fixture.home(), "1m");
    ASSERT_TRUE(readOnly.mounted());
    for (const auto& [name, contents] : tables) testsupport::writeFile(fixture.home() + "/" + name, contents);
    ASSERT_TRUE(readOnly.makeReadOnly());
    listed = list(fixture);
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_EQ(listed.standardOutput, expected);
    EXPECT_FALSE(testsupport::fileExists(lock));
}

TEST(ListOption, AfterAnInterruptedCommitSaysSoAndWritesNothing) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    const RunResult before = list(fixture);
    ASSERT_EQ(before.exitStatus, 0) << before.standardError;
    // Killed inside the renames: every file in place stepped aside as its
    // old name, no new one went in yet (new and old alike here).
    const std::string home = fixture.home() + "/";
    for (const char* name : {"DUPES.DAT", "DUPES.INO", "DUPES.LOG", "DUPES.IDX"}) {
        const std::string stem = std::string(name).substr(0, 5) + "_" + std::string(name).substr(6);
        ASSERT_TRUE(testsupport::fileExists(home + name)) << name;
        std::filesystem::copy_file(home + name, home + stem + ".NEW");
        std::filesystem::rename(home + name, home + stem + ".OLD");
    }
    const std::map<std::string, std::string> left = entries(fixture.home());
    const RunResult listed = list(fixture);
    EXPECT_EQ(listed.exitStatus, 5);
    EXPECT_EQ(listed.standardOutput, "");
    EXPECT_EQ(listed.standardError, "twinhunt: the new tables in " + fixture.home() +
                                        " were being put in place when that was interrupted; a start of twinhunt "
                                        "finishes it, then they can be listed\n");
    EXPECT_EQ(entries(fixture.home()), left);
    // A start finishes it.
    const RunResult started = start(fixture);
    EXPECT_EQ(started.exitStatus, 0) << started.standardError;
    const RunResult after = list(fixture);
    EXPECT_EQ(after.exitStatus, 0) << after.standardError;
    EXPECT_EQ(after.standardOutput, before.standardOutput);
}

TEST(ListOption, AReaderThatWentAwayEndsItQuietlyAsSigpipeDoes) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    // With a terminal's run SIGPIPE ends the program; without one (keys
    // given) the program ignores it and ends with the status it would give.
    for (const bool headless : {false, true}) {
        std::vector<std::string> environment = {"TWINHUNT_DRIVES=C=" + fixture.drive(), "TWINHUNT_HOME=" + fixture.home()};
        if (headless) environment.emplace_back("TWINHUNT_KEYS=Esc");
        std::vector<char*> variables;
        for (std::string& variable : environment) variables.push_back(variable.data());
        variables.push_back(nullptr);
        const std::string binary = TWINHUNT_BINARY;
        const std::string errors = fixture.host("err.txt");
        char option[] = "--list";
        char* arguments[] = {const_cast<char*>(binary.c_str()), option, nullptr};
        // The reader is gone before the program writes a byte.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeEnds[1], 1);
            const int error = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(error, 2);
            ::signal(SIGPIPE, SIG_DFL);
            if (::chdir(fixture.drive().c_str()) == 0) ::execve(binary.c_str(), arguments, variables.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const int shellStatus = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        EXPECT_EQ(shellStatus, 141) << headless;
        EXPECT_EQ(WIFSIGNALED(status), !headless) << headless;
        EXPECT_EQ(readFile(errors), "") << headless;
    }
}

namespace {

// The program in a terminal, its tick clock a second further at each read;
// its standard error and exit status written beside the drive.
std::string terminalCommand(const AppFixture& fixture) {
    return "cd '" + fixture.drive() + "' && env TERM=screen" + testsupport::preloadedCallHooksForShell() +
           " CALLHOOK_CLOCK=1000 TWINHUNT_DRIVES='C=" + fixture.drive() + "' TWINHUNT_HOME='" + fixture.home() +
           "' sh -c 'exec \"$0\" 2> stderr.txt' '" + TWINHUNT_BINARY + "'; echo \"EXITED:$?\" > exit.status; sleep 60";
}

// The exit status line the command writes, once it is there.
std::string exitLine(const AppFixture& fixture) {
    const std::string path = fixture.host("exit.status");
    for (int waited = 0; waited < 10000; waited += 20) {
        if (testsupport::fileExists(path) && !readFile(path).empty()) return readFile(path);
        ::usleep(20'000);
    }
    return "(no exit status)";
}

} // namespace

TEST(TablesLockTerminal, TheBoxGoesWhenTheLockComesAndAKeyEndsTheRun) {
    if (!testsupport::TmuxSession::available()) GTEST_SKIP() << "no tmux";
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    const std::string lock = fixture.home() + "/DUPES.LCK";
    {
        auto holder = std::make_unique<OtherHolder>(lock, LOCK_EX);
        ASSERT_TRUE(holder->held());
        testsupport::TmuxSession tmux(terminalCommand(fixture));
        ASSERT_TRUE(tmux.waitFor("Another program holds the tables;")) << tmux.capture();
        // The holder lets go: the box goes and the tables show.
        holder.reset();
        ASSERT_TRUE(tmux.waitFor("F0000.TXT")) << tmux.capture();
        ASSERT_TRUE(tmux.waitFor("<Esc>Exit")) << tmux.capture();
        EXPECT_EQ(tmux.capture().find("Another program"), std::string::npos) << tmux.capture();
        tmux.sendKeys("Escape");
        EXPECT_EQ(exitLine(fixture), "EXITED:0\n");
    }
    std::filesystem::remove(fixture.host("exit.status"));
    OtherHolder holder(lock, LOCK_EX);
    ASSERT_TRUE(holder.held());
    testsupport::TmuxSession tmux(terminalCommand(fixture));
    ASSERT_TRUE(tmux.waitFor("Any key ends the run.")) << tmux.capture();
    tmux.sendKeys("x");
    EXPECT_EQ(exitLine(fixture), "EXITED:5\n");
    EXPECT_EQ(readFile(fixture.host("stderr.txt")), "twinhunt: another program holds the tables in " + fixture.home() +
                                                        " (DUPES.LCK); the run ended without them\n");
}

TEST(TablesLock, F9ThatCantReopenTheTablesEndsTheRunAtAKey) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    // The rebuild's commit has put its tables in place and removes the old
    // index: there it waits until another program holds the lock.
    const std::string go = fixture.drive() + "/go";
    std::map<std::string, std::string> environment = hooked({{"CALLHOOK_HOLD", testsupport::holdSetting("DUPES_IDX.OLD", go)}});
    // N: the tables are shown as they are; F9 builds them again.
    std::unique_ptr<OtherHolder> holder;
    bool reached = false;
    const RunResult rebuilt = runHoldingTheLockAt(fixture, "n F9 Esc", {fixture.host("TREE")}, environment, go, holder, reached);
    ASSERT_TRUE(reached) << rebuilt.standardError;
    ASSERT_TRUE(holder->held());
    EXPECT_EQ(rebuilt.exitStatus, 5);
    EXPECT_EQ(rebuilt.standardError, "twinhunt: another program holds the tables in " + fixture.home() +
                                         " (DUPES.LCK); the run ended without them\n");
    EXPECT_TRUE(rebuilt.anyScreenContains("Another program holds the tables;"));
}

TEST(TablesLock, ComparisonWhoseSetsCantGoInUnderAHeldLockEndsWithoutThem) {
    AppFixture fixture;
    ASSERT_NO_FATAL_FAILURE(build(fixture));
    // The comparison has its sets and makes their file: there it waits until
    // another program holds the lock, and it holds it past the wait.
    const std::string go = fixture.drive() + "/go";
    std::map<std::string, std::string> environment = hooked({{"CALLHOOK_HOLD", testsupport::holdSetting("DUPES_SET.NEW", go)}});
    std::unique_ptr<OtherHolder> holder;
    bool reached = false;
    const RunResult compared = runHoldingTheLockAt(fixture, "F8 c Enter Esc", {}, environment, go, holder, reached);
    ASSERT_TRUE(reached) << compared.standardError;
    ASSERT_TRUE(holder->held());
    EXPECT_EQ(compared.exitStatus, 0) << compared.standardError;
    EXPECT_TRUE(compared.anyScreenContains("files have an identical copy; not kept"));
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES.SET"));
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_SET.NEW"));
    holder.reset();
    // Let go, the next comparison keeps them.
    const RunResult again = fixture.run("F8 c Enter Esc");
    EXPECT_EQ(again.exitStatus, 0) << again.standardError;
    EXPECT_FALSE(again.anyScreenContains("not kept"));
    EXPECT_TRUE(testsupport::fileExists(fixture.home() + "/DUPES.SET"));
}
