// The tables and the screens of headless builds of two generated trees (1,000
// and 16,000 files, fixed sizes and times, a fixed time zone with a half-hour
// offset and summer time) are the bytes the builder has always made: any
// change to the scan, the sort's order inside a group of equal names, the
// records or the Status and Path windows shows here. Each tree is built with
// the serial walk, with directories read ahead on one and two threads, and
// on the default threads: all make the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;

namespace {

// Adelaide: +9:30, summer time from the first Sunday of October to the first
// Sunday of April. As a rule of its own, it needs no zone database.
constexpr const char* FixedZone = "ACST-9:30ACDT,M10.1.0,M4.1.0/3";

uint64_t fnv1a(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The same tree for the same count: about a tenth long names (seen under
// aliases), a third names shared by about three files, one name that a
// fiftieth of all files carry (a long run of equal names for the sort),
// hidden files and a hidden directory, nested directories; sizes and times
// from the file's number, the times crossing summer-time changes.
void makeTree(AppFixture& fixture, int files) {
    const int dirs = files / 40;
    std::vector<std::string> directory{"TREE"};
    for (int d = 1; d <= dirs; ++d) {
        const std::string& parent = directory[static_cast<size_t>(((static_cast<uint32_t>(d) * 2654435761u) >> 8) % static_cast<uint32_t>(d))];
        char name[32];
        if (d % 11 == 0)
            std::snprintf(name, sizeof name, "Folder number %d", d);
        else
            std::snprintf(name, sizeof name, "D%04d", d);
        directory.push_back(parent + "/" + name);
    }
    directory.push_back("TREE/.hidden");
    const time_t start = 631152000; // 1 January 1990, 00:00 UTC
    for (int i = 0; i < files; ++i) {
        const std::string& dir = directory[static_cast<size_t>((i * 2654435761u) % directory.size())];
        char name[40];
        if (i % 50 == 7)
            std::snprintf(name, sizeof name, "SAME.DAT");
        else if (i % 10 == 0)
            std::snprintf(name, sizeof name, "Report number %d.txt", i % 30 == 0 ? i % 90 : i);
        else if (i % 10 <= 3)
            std::snprintf(name, sizeof name, "R%05u.TXT", (i * 40503u) % static_cast<unsigned>(files / 9 + 1));
        else if (i % 97 == 5)
            std::snprintf(name, sizeof name, ".profile");
        else
            std::snprintf(name, sizeof name, "U%07d.DAT", i);
        std::string relative = dir + "/" + name;
        if (testsupport::fileExists(fixture.host(relative))) {
            std::snprintf(name, sizeof name, "X%07d.DAT", i);
            relative = dir + "/" + name;
        }
        fixture.file(relative, "");
        const std::string path = fixture.host(relative);
        ASSERT_EQ(truncate(path.c_str(), (static_cast<off_t>(i) * 7919) % 200000), 0) << path;
        const time_t when = start + static_cast<time_t>(i) * 86399 * 7 % (30 * 365 * 86400);
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
}

struct Golden {
    int files;
    uint64_t index;
    uint64_t data;
    uint64_t screens;
};

// A tree is named by its count of files, in the test's name and in its value.
void PrintTo(const Golden& golden, std::ostream* out) { *out << golden.files << " files"; }

// TWINHUNT_READAHEAD as given; empty: unset, the default.
using ReadAheadThreads = std::string;

class GoldenTables : public testing::TestWithParam<std::tuple<Golden, ReadAheadThreads>> {};

TEST_P(GoldenTables, BuildMakesTheSameTablesAndScreens) {
    const Golden golden = std::get<0>(GetParam());
    const ReadAheadThreads& readAhead = std::get<1>(GetParam());
    AppFixture fixture;
    makeTree(fixture, golden.files);
    if (testing::Test::HasFatalFailure()) return;
    testsupport::TempDir scratch;
    const std::string screenFile = scratch / "screens.txt";
    testsupport::RunOptions options;
    options.keys = "Down*3 PgDn*2 End PgUp Up Home Esc";
    options.arguments = {"C:\\TREE"};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment = {{"TWINHUNT_DRIVES", "C=" + fixture.drive()}, {"TZ", FixedZone}};
    if (!readAhead.empty()) options.environment["TWINHUNT_READAHEAD"] = readAhead;
    const testsupport::RunResult result = testsupport::runTwinHunt(options);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    const std::string index = testsupport::readFile(fixture.home() + "/DUPES.IDX");
    const std::string data = testsupport::readFile(fixture.home() + "/DUPES.DAT");
    std::string screens;
    for (const auto& dump : result.screens) {
        for (int r = 0; r < dump.rows; ++r) screens += dump.row(r) + "\n";
        for (const auto& attributes : dump.attributes) screens += attributes + "\n";
        screens += std::to_string(dump.cursorRow) + "," + std::to_string(dump.cursorColumn) + "\n";
    }
    ASSERT_EQ(result.screens.size(), 11u);
    EXPECT_TRUE(result.screens.front().contains("Done!"));
    // TWINHUNT_GOLDEN_KEEP names a directory that receives what differs, to
    // be compared with what a build of an earlier commit makes.
    const bool same = fnv1a(index) == golden.index && fnv1a(data) == golden.data && fnv1a(screens) == golden.screens;
    std::string kept = "(TWINHUNT_GOLDEN_KEEP unset)";
    if (!same && std::getenv("TWINHUNT_GOLDEN_KEEP")) {
        kept = std::string(std::getenv("TWINHUNT_GOLDEN_KEEP")) + "/" + std::to_string(golden.files) + "-" +
               (readAhead.empty() ? "default" : readAhead);
        testsupport::makeDirectories(kept);
        testsupport::writeFile(kept + "/DUPES.IDX", index);
        testsupport::writeFile(kept + "/DUPES.DAT", data);
        testsupport::writeFile(kept + "/screens.txt", screens);
    }
    EXPECT_EQ(fnv1a(index), golden.index) << index.size() << " bytes, kept in " << kept;
    EXPECT_EQ(fnv1a(data), golden.data) << data.size() << " bytes, kept in " << kept;
    EXPECT_EQ(fnv1a(screens), golden.screens) << "kept in " << kept;
}

INSTANTIATE_TEST_SUITE_P(Trees, GoldenTables,
                         testing::Combine(testing::Values(Golden{1000, 12911326241476057205ull,
                                                                 7863776120808564307ull, 7325325509119255576ull},
                                                          Golden{16000, 7908396998990283641ull,
                                                                 9623842888954789205ull, 17579419840887828196ull}),
                                          testing::Values("0", "1", "2", "")),
                         [](const testing::TestParamInfo<GoldenTables::ParamType>& info) {
                             const std::string& readAhead = std::get<1>(info.param);
                             return std::to_string(std::get<0>(info.param).files) + "FilesReadAhead" +
                                    (readAhead.empty() ? "Default" : readAhead);
                         });

} // namespace
