// Builds with directories read ahead on threads (TWINHUNT_READAHEAD) make
// the tables, the log of what was passed over, the Status log and the
// screens of the serial walk, byte for byte, finished or stopped by a key, with the default file limit and a
// raised one; a malformed setting stops the program before anything.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::RunResult;

namespace {

// Equal names in many places, long names whose aliases collide, hidden
// files and a hidden directory, links to files, to a directory and to
// nothing, empty directories, a deep path past what DOS shows, a directory
// that can't be read (for any user but root), times and sizes that differ.
void makeTree(AppFixture& fixture) {
    for (int d = 0; d < 30; ++d) {
        const std::string dir = "TREE/D" + std::to_string(d % 7) + "/SUB" + std::to_string(d);
        fixture.file(dir + "/SAME.TXT", std::string(static_cast<size_t>(d), 's'));
        fixture.file(dir + "/Long name " + std::to_string(d % 4) + ".txt", "l");
        fixture.file(dir + "/.profile", "p");
        fixture.file(dir + "/F" + std::to_string(d % 9) + ".DAT", std::string(static_cast<size_t>(d % 5), 'f'));
        fixture.directory(dir + "/EMPTY" + std::to_string(d % 3));
    }
    fixture.file("TREE/report 2024.txt");
    fixture.file("TREE/Report 2024.TXT");
    fixture.file("TREE/.cache/SAME.TXT");
    ASSERT_EQ(symlink("D1", fixture.host("TREE/LINKDIR").c_str()), 0);
    ASSERT_EQ(symlink("D1/SUB1/SAME.TXT", fixture.host("TREE/SAME.TXT").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", fixture.host("TREE/F1.DAT").c_str()), 0);
    fixture.file("TREE/DEEP/DIRECTORY.ONE/DIRECTORY.TWO/DIRECTORY.THR/DIRECTORY.FOU/DIRECTORY.FIV/"
                 "DIRECTORY.SIX/DIRECTORY.SEV/SAME.TXT");
    fixture.file("TREE/SHUT/SAME.TXT");
    ASSERT_EQ(chmod(fixture.host("TREE/SHUT").c_str(), 0), 0);
}

// Everything a run shows and leaves: its status, its messages, every
// screen (text, colours, cursor) and the tables.
std::string everything(const AppFixture& fixture, const RunResult& result) {
    std::string all = std::to_string(result.exitStatus) + "\n" + result.standardError;
    for (const auto& dump : result.screens) {
        for (int r = 0; r < dump.rows; ++r) all += dump.row(r) + "\n";
        for (const auto& attributes : dump.attributes) all += attributes + "\n";
        all += std::to_string(dump.cursorRow) + "," + std::to_string(dump.cursorColumn) + "\n";
    }
    for (const char* name : {"DUPES.IDX", "DUPES.DAT", "DUPES.LOG", "DUPES_IDX.TMP", "DUPES_DAT.TMP"}) {
        const std::string path = fixture.home() + "/" + name;
        std::string contents = testsupport::fileExists(path) ? "\n" + testsupport::readFile(path) : " none";
        // The log's first line is the clock's: runs a second apart differ there.
        if (const size_t stamp = contents.find("\nBuild of "); stamp != std::string::npos)
            contents.erase(stamp + 1, contents.find('\n', stamp + 1) - stamp);
        all += name + contents + "\n";
    }
    return all;
}

TEST(ReadAhead, BuildsShowAndLeaveWhatTheSerialWalkDoes) {
    const struct {
        const char* keys;
        const char* settings;
        int status;
    } runs[] = {
        {"Down*3 PgDn End PgUp Home Esc", "", 0},
        {"Down*3 PgDn End PgUp Home Esc", "MaxFiles=100,000\n", 0},
        {"!Esc", "", 6}, // stopped by a key at the first file
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.keys) + " " + run.settings);
        AppFixture fixture;
        makeTree(fixture);
        if (testing::Test::HasFatalFailure()) return;
        if (*run.settings) fixture.file("HOME/TWINHUNT.INI", run.settings);
        auto build = [&](const std::string& threads) {
            for (const char* table : {"DUPES.IDX", "DUPES.DAT"}) unlink((fixture.home() + "/" + table).c_str());
            const RunResult result = fixture.run(run.keys, {fixture.host("TREE")}, {{"TWINHUNT_READAHEAD", threads}});
            EXPECT_EQ(result.exitStatus, run.status) << threads << " threads: " << result.standardError;
            return everything(fixture, result);
        };
        const std::string serial = build("0");
        EXPECT_NE(serial.find("DUPES_IDX.TMP none"), std::string::npos);
        if (run.status == 0) {
            EXPECT_NE(serial.find("DUPES.LOG\n"), std::string::npos);
        }
        for (const char* threads : {"1", "2", "8", "64"}) EXPECT_EQ(build(threads), serial) << threads << " threads";
        chmod(fixture.host("TREE/SHUT").c_str(), 0755);
    }
}

// Threads the system won't give: none at all, only the read-ahead's first,
// or a few (the sort's then get none). The build goes on with what it has.
TEST(ReadAhead, ThreadsTheSystemWontGiveChangeNothing) {
    for (const char* settings : {"", "MaxFiles=100,000\n"}) {
        SCOPED_TRACE(settings);
        AppFixture fixture;
        makeTree(fixture);
        if (testing::Test::HasFatalFailure()) return;
        if (*settings) fixture.file("HOME/TWINHUNT.INI", settings);
        auto build = [&](const char* threads, const char* started) {
            for (const char* table : {"DUPES.IDX", "DUPES.DAT"}) unlink((fixture.home() + "/" + table).c_str());
            testsupport::Environment environment = testsupport::preloadedCallHooks();
            environment.emplace_back("TWINHUNT_READAHEAD", threads);
            if (*started) environment.emplace_back("CALLHOOK_THREADS", started);
            const RunResult result = fixture.run("Down*3 PgDn End Esc", {fixture.host("TREE")}, environment);
            EXPECT_EQ(result.exitStatus, 0) << started << ": " << result.standardError;
            return everything(fixture, result);
        };
        const std::string serial = build("0", "");
        for (const char* started : {"0", "1", "3"}) EXPECT_EQ(build("8", started), serial) << started << " threads";
        chmod(fixture.host("TREE/SHUT").c_str(), 0755);
    }
}

// A run of the program on the fixture's tree, as AppFixture::run makes it,
// with at most limit descriptors (0: as the test has).
RunResult runWithDescriptors(AppFixture& fixture, size_t limit, const testsupport::Environment& environment) {
    for (const char* table : {"DUPES.IDX", "DUPES.DAT", "DUPES.LOG"}) unlink((fixture.home() + "/" + table).c_str());
    testsupport::RunOptions options;
    options.keys = "Down*3 PgDn End Esc";
    options.arguments = {fixture.host("TREE")};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    for (const auto& [name, value] : environment) options.environment[name] = value;
    options.descriptorLimit = limit;
    return testsupport::runTwinHunt(options);
}

// The limits below tried. Under the address and undefined-behaviour
// sanitizers their runtime needs descriptors of its own: the checker tests
// whether memory is readable through a pipe, and reports a valid object as a
// bad one when it can't make the pipe, which the program, using what the
// limit gives it, may leave it without at any limit. Those builds leave the
// limited runs to the others.
constexpr size_t DescriptorLimits[] = {16, 17, 20, 24, 40};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerNeedsDescriptors = true;
#else
constexpr bool SanitizerNeedsDescriptors = false;
#endif

// Few descriptors, a deep tree: what the read-ahead holds and the
// directories above the one being opened give theirs back, and the walk
// reaches everything it reaches with no limit.
TEST(ReadAhead, DescriptorLimitsChangeNothing) {
    if (SanitizerNeedsDescriptors) GTEST_SKIP() << "the sanitizer's runtime needs descriptors the limit takes";
    AppFixture fixture;
    makeTree(fixture);
    if (testing::Test::HasFatalFailure()) return;
    std::string deep = "TREE/Q";
    for (int level = 0; level < 28; ++level) {
        deep += "/" + std::to_string(level % 10);
        fixture.file(deep + "/SAME.TXT", std::to_string(level));
        fixture.file(deep + "/X/F" + std::to_string(level % 9) + ".DAT");
    }
    const RunResult unlimited = runWithDescriptors(fixture, 0, {{"TWINHUNT_READAHEAD", "0"}});
    ASSERT_EQ(unlimited.exitStatus, 0) << unlimited.standardError;
    const std::string expected = everything(fixture, unlimited);
    EXPECT_EQ(expected.find("can't be opened"), std::string::npos);
    for (const char* threads : {"0", "1", "8", "64"}) {
        for (size_t limit : DescriptorLimits) {
            const RunResult limited = runWithDescriptors(fixture, limit, {{"TWINHUNT_READAHEAD", threads}});
            EXPECT_EQ(everything(fixture, limited), expected) << threads << " threads, " << limit << " descriptors";
        }
    }
    chmod(fixture.host("TREE/SHUT").c_str(), 0755);
}

// A directory that still can't be opened for want of descriptors is passed
// over with the system's reason, listed in DUPES.LOG and counted at the end.
TEST(ReadAhead, ADirectoryShortOfDescriptorsIsPassedOverWithTheReason) {
    AppFixture fixture;
    makeTree(fixture);
    if (testing::Test::HasFatalFailure()) return;
    std::string serial;
    for (const char* threads : {"0", "8"}) {
        testsupport::Environment environment = testsupport::preloadedCallHooks();
        environment.emplace_back("TWINHUNT_READAHEAD", threads);
        environment.emplace_back("CALLHOOK_NO_DESCRIPTORS", "SUB3");
        const RunResult result = runWithDescriptors(fixture, 0, environment);
        EXPECT_EQ(result.exitStatus, 0) << threads << " threads: " << result.standardError;
        const std::string log = testsupport::readFile(fixture.home() + "/DUPES.LOG");
        EXPECT_NE(log.find("\ncan't be opened: too many open files: " + fixture.host("TREE/D3/SUB3") + "\n"),
                  std::string::npos)
            << log;
        // .cache, LINKDIR, SUB3, DEEP/..., and the links SAME.TXT and F1.DAT
        EXPECT_NE(log.find("\nPassed over: 6\n"), std::string::npos) << log;
        EXPECT_NE(result.standardError.find("1 directory that can't be read"), std::string::npos)
            << result.standardError;
        if (serial.empty()) serial = everything(fixture, result);
        else EXPECT_EQ(everything(fixture, result), serial);
    }
    chmod(fixture.host("TREE/SHUT").c_str(), 0755);
}

TEST(ReadAhead, AMalformedSettingStopsTheProgramBeforeAnything) {
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"many", "twinhunt: TWINHUNT_READAHEAD: 'many' is not a whole number of threads\n"},
        {"-2", "twinhunt: TWINHUNT_READAHEAD: '-2' is not a whole number of threads\n"},
        {"65", "twinhunt: TWINHUNT_READAHEAD: '65' is more than 64 threads\n"},
    };
    for (const auto& c : cases) {
        AppFixture fixture;
        fixture.pairs(2, "P", 2);
        const RunResult result = fixture.run("Esc", {fixture.host("TREE")}, {{"TWINHUNT_READAHEAD", c.value}});
        EXPECT_EQ(result.exitStatus, 2) << c.value;
        EXPECT_EQ(result.standardError, c.line);
        EXPECT_TRUE(result.screens.empty()) << c.value;
        EXPECT_FALSE(fixture.tablesPresent()) << c.value;
    }
}

} // namespace
