// End to end: F8 C compares the files of each name, marks the rows with an
// identical copy and keeps the sets for its tables only; F8 E keeps one of
// each set.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {


// DUP.TXT in A, B and C, of which A and C hold the same bytes: the sort
// leaves the rows as B, A, C.
void threeOfOneName(AppFixture& fixture) {
    fixture.file("TREE/A/DUP.TXT", "same");
    fixture.file("TREE/B/DUP.TXT", "diff");
    fixture.file("TREE/C/DUP.TXT", "same");
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    const RunResult build = fixture.run("Esc");
    ASSERT_EQ(build.exitStatus, 0) << build.standardError;
    ASSERT_EQ(fixture.indexFlags().size(), 3u);
}

constexpr char Marked[] = "DUP.TXT     \u2261 ";
constexpr char Unmarked[] = "DUP.TXT      ";

} // namespace

TEST(Contents, CompareMarksIdenticalCopiesAndKeepsThemForTheirTables) {
    AppFixture fixture;
    threeOfOneName(fixture);
    const RunResult compared = fixture.run("F8 c Enter Esc");
    EXPECT_EQ(compared.exitStatus, 0) << compared.standardError;
    EXPECT_TRUE(compared.anyScreenContains("2 files have an identical copy"));
    const auto& after = compared.screens.at(compared.screens.size() - 2);
    EXPECT_NE(after.row(7).find(Unmarked), std::string::npos) << after.row(7);
    EXPECT_NE(after.row(8).find(Marked), std::string::npos) << after.row(8);
    EXPECT_NE(after.row(9).find(Marked), std::string::npos) << after.row(9);
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.SET").size(), 20u + 3 * 5);
    const std::string listed = fixture.listTables().standardOutput;
    EXPECT_NE(listed.find("\\\\TREE\\\\B\\\\DUP.TXT\t" + fixture.host("TREE/B/DUP.TXT") + "\t\n"), std::string::npos)
        << listed;
    EXPECT_NE(listed.find("\\\\TREE\\\\C\\\\DUP.TXT\t" + fixture.host("TREE/C/DUP.TXT") + "\t1\n"), std::string::npos)
        << listed;

    // A restart shows them again, and the menu counts them.
    const RunResult again = fixture.run("F8 Esc Esc");
    EXPECT_NE(again.screens[0].row(8).find(Marked), std::string::npos);
    EXPECT_TRUE(again.anyScreenContains("Files with an identical copy:" + std::string(16, ' ') + "2"));

    // E keeps the first of the set and tags the other; F7 asks nothing.
    const RunResult kept = fixture.run("F8 e F7 Esc");
    EXPECT_EQ(kept.exitStatus, 0) << kept.standardError;
    EXPECT_FALSE(kept.anyScreenContains("Purge anyway?"));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 0, 4}));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/DUP.TXT")));
    EXPECT_FALSE(fileExists(fixture.host("TREE/C/DUP.TXT")));
    // One file of the set is left: no mark.
    EXPECT_NE(kept.screens.at(kept.screens.size() - 2).row(8).find(Unmarked), std::string::npos);

    // New tables never take the old sets.
    fixture.file("TREE/C/DUP.TXT", "same");
    const RunResult rebuilt = fixture.run("F9 Esc");
    EXPECT_EQ(rebuilt.exitStatus, 0) << rebuilt.standardError;
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.SET"));
    EXPECT_NE(rebuilt.lastScreen().row(8).find(Unmarked), std::string::npos);
}

TEST(Contents, KeepOneOfEachSetComparesFirstAndCountsWhatCantBeRead) {
    AppFixture fixture;
    threeOfOneName(fixture);
    // Changed since the build: in no set, and counted.
    const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimes(fixture.host("TREE/C/DUP.TXT").c_str(), later), 0);
    const RunResult kept = fixture.run("F8 e Enter Esc");
    EXPECT_EQ(kept.exitStatus, 0) << kept.standardError;
    EXPECT_TRUE(kept.anyScreenContains("0 files have an identical copy, 1 unreadable"));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(Contents, AKeyStopsTheComparisonAndELaterComparesTheRest) {
    AppFixture fixture;
    threeOfOneName(fixture);
    const RunResult stopped = fixture.run("F8 c !Esc Enter Esc");
    EXPECT_EQ(stopped.exitStatus, 0) << stopped.standardError;
    EXPECT_TRUE(stopped.anyScreenContains("Stopped: 0 files have an identical copy"));
    EXPECT_TRUE(fileExists(fixture.home() + "/DUPES.SET"));
    // E compares the group left, without a box, and tags C.
    const RunResult kept = fixture.run("F8 e Esc");
    EXPECT_EQ(kept.exitStatus, 0) << kept.standardError;
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{0, 0, 2}));
}

// A key that stops E's comparison stops E: a tag set by hand in a name not
// yet compared stays.
TEST(Contents, AKeyThatStopsEsComparisonLeavesTheTags) {
    AppFixture fixture;
    threeOfOneName(fixture);
    const RunResult stopped = fixture.run("Space F8 e !Esc Enter Esc");
    EXPECT_EQ(stopped.exitStatus, 0) << stopped.standardError;
    EXPECT_TRUE(stopped.anyScreenContains("Stopped: 0 files have an identical copy"));
    EXPECT_EQ(fixture.indexFlags(), (std::vector<uint8_t>{2, 0, 0}));
}

TEST(Contents, KeepOneOfEachSetNeverKeepsAFileChangedSinceTheComparison) {
    // After F8 C the set's first file, the one E would keep, is changed:
    // E then keeps the other, and F7 removes nothing.
    struct Case {
        const char* what;
        void (*change)(AppFixture& fixture);
        std::vector<uint8_t> flags; // after F8 e F7
    };
    const Case cases[] = {
        {"left alone", [](AppFixture&) {}, {0, 0, 4}},
        {"written anew, same size",
         [](AppFixture& fixture) {
             fixture.file("TREE/A/DUP.TXT", "edit");
             const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
             utimes(fixture.host("TREE/A/DUP.TXT").c_str(), later);
         },
         {0, 0, 0}},
        {"removed", [](AppFixture& fixture) { std::filesystem::remove(fixture.host("TREE/A/DUP.TXT")); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        threeOfOneName(fixture);
        const RunResult compared = fixture.run("F8 c Enter Esc");
        ASSERT_TRUE(compared.anyScreenContains("2 files have an identical copy")) << c.what;
        c.change(fixture);
        const RunResult kept = fixture.run("F8 e F7 Esc");
        EXPECT_EQ(kept.exitStatus, 0) << c.what << kept.standardError;
        EXPECT_EQ(fixture.indexFlags(), c.flags) << c.what;
        EXPECT_EQ(fileExists(fixture.host("TREE/C/DUP.TXT")), c.flags[2] != 4) << c.what;
    }
}

// A tree copied with its tables holds other files than DUPES.INO names: there
// a comparison checks each file by size, date and time, as Del does; in the
// tree the tables were built from, the identities still decide.
TEST(Contents, ATreeCopiedWithItsTablesIsComparedBySizeDateAndTime) {
    AppFixture fixture;
    threeOfOneName(fixture);
    const std::string copy = fixture.drive() + "/../copy";
    ASSERT_EQ(std::system(("cp -a '" + fixture.drive() + "' '" + copy + "'").c_str()), 0);
    testsupport::RunOptions options;
    options.keys = "F8 c Enter Esc";
    options.home = copy + "/HOME";
    options.workingDirectory = copy;
    options.environment["TWINHUNT_DRIVES"] = "C=" + copy;
    const RunResult copied = testsupport::runTwinHunt(options);
    EXPECT_EQ(copied.exitStatus, 0) << copied.standardError;
    EXPECT_TRUE(copied.anyScreenContains("2 files have an identical copy  ")) << copied.lastScreen().row(12);

    const std::string listed = fixture.host("TREE/A/DUP.TXT");
    ASSERT_EQ(std::system(("cp -p '" + listed + "' '" + listed + ".new' && mv '" + listed + ".new' '" + listed + "'").c_str()), 0);
    const RunResult original = fixture.run("F8 c Enter Esc");
    EXPECT_EQ(original.exitStatus, 0) << original.standardError;
    EXPECT_TRUE(original.anyScreenContains("0 files have an identical copy, 1 unreadable"));
}

// Another program puts new tables in place while the comparison runs: the
// sets, found in the old ones, never go in bound to the new.
TEST(Contents, SetsOfTablesReplacedMeanwhileAreNotKept) {
    AppFixture fixture;
    threeOfOneName(fixture);
    const std::string go = fixture.drive() + "/go";
    testsupport::Environment environment = testsupport::preloadedCallHooks();
    environment.emplace_back("CALLHOOK_HOLD", testsupport::holdSetting("DUPES_SET.NEW", go));
    RunResult compared;
    std::atomic<bool> ended = false;
    std::thread running([&] {
        compared = fixture.run("F8 c Enter Esc", {}, environment);
        ended = true;
    });
    bool reached = false;
    while (!ended && !(reached = fileExists(go + ".held"))) ::usleep(1000);
    // As a commit does it: the same records, another file.
    const std::string index = fixture.home() + "/DUPES.IDX";
    if (reached) std::filesystem::copy_file(index, index + ".new");
    if (reached) std::filesystem::rename(index + ".new", index);
    testsupport::writeFile(go, "");
    running.join();
    ASSERT_TRUE(reached) << compared.standardError;
    EXPECT_EQ(compared.exitStatus, 0) << compared.standardError;
    EXPECT_TRUE(compared.anyScreenContains("2 files have an identical copy; not kept"));
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.SET"));
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES_SET.NEW"));
}
