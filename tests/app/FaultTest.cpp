// Faults around the user's files and the tables: a full or read-only disk
// under the program's directory, tables changed behind the list's back, and
// files removed by someone else. Each case checks on disk what is left.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/CallHookSettings.h"
#include "support/Mount.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;
using testsupport::TmpfsMount;

namespace {

struct Tables {
    std::string index, data;
    bool present;
};

Tables tablesOf(const AppFixture& fixture) {
    return {readFile(fixture.home() + "/DUPES.IDX"), readFile(fixture.home() + "/DUPES.DAT"),
            fileExists(fixture.home() + "/DUPES.IDX") || fileExists(fixture.home() + "/DUPES.DAT")};
}

// The tables are the old pair, or there are none: never a torn pair.
void expectOldPairOrNone(const AppFixture& fixture, const Tables& old) {
    Tables now = tablesOf(fixture);
    if (now.present) {
        EXPECT_EQ(now.index, old.index);
        EXPECT_EQ(now.data, old.data);
    } else {
        EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.IDX"));
        EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.DAT"));
    }
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES_IDX.TMP"));
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES_DAT.TMP"));
}

} // namespace

TEST(Faults, DiskFillsWhileTheTempFilesAreWritten) {
    if (!TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a small file system";
    AppFixture fixture;
    TmpfsMount disk(fixture.home(), "36k");
    fixture.pairs(2, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    const Tables old = tablesOf(fixture);
    ASSERT_TRUE(old.present);

    fixture.pairs(600, "G", 5);
    RunResult result = fixture.run("n F9", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 5) << result.standardError;
    EXPECT_EQ(result.standardError, "twinhunt: can't write the temporary files in " + fixture.host("HOME") + "; the old tables are kept\n");
    EXPECT_TRUE(result.anyScreenContains("Can't write temp files"));
    EXPECT_FALSE(result.anyScreenContains("Done!"));
    expectOldPairOrNone(fixture, old);
    EXPECT_EQ(tablesOf(fixture).index, old.index);
}

TEST(Faults, DiskFillsWhileTheTablesAreWritten) {
    if (!TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a small file system";
    AppFixture fixture;
    // Room for the old tables and the temporary files, not for the new tables too.
    TmpfsMount disk(fixture.home(), "64k");
    fixture.pairs(2, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    const Tables old = tablesOf(fixture);

    fixture.pairs(300, "G", 5);
    RunResult result = fixture.run("n F9", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 5) << result.standardError;
    EXPECT_EQ(result.standardError, "twinhunt: can't write the new tables in " + fixture.host("HOME") + "; the old tables are kept\n");
    EXPECT_TRUE(result.anyScreenContains("Can't write"));
    EXPECT_FALSE(result.anyScreenContains("Done!"));
    expectOldPairOrNone(fixture, old);
    for (int i = 0; i < 300; i += 37) {
        char name[32];
        std::snprintf(name, sizeof name, "TREE/A/G%05d.TXT", i);
        EXPECT_TRUE(fileExists(fixture.host(name))) << name;
    }
}

// The write that takes each new table's last buffered records to the file,
// at its flush or its close, fails (as on a disk that fills just then): the
// build names the table, ends with status 5, and the old set stays whole,
// with no new table left.
TEST(Faults, TheLastWriteOfANewTableFails) {
    const struct {
        const char* file;
        int pairs;
        const char* table;
    } cases[] = {
        {"DUPES_DAT.NEW", 2, "DUPES.DAT"},
        {"DUPES_IDX.PRT", 2, "DUPES.IDX"},   // in the stream's buffer until the flush
        {"DUPES_IDX.PRT", 150, "DUPES.IDX"}, // more than the stream buffers: written at once by the flush
        {"DUPES_INO.NEW", 2, "DUPES.INO"},   // written out only by the close
        {"DUPES_LFN.NEW", 2, "DUPES.LFN"},   // written out only by the close
        {"DUPES_LOG.NEW", 2, "DUPES.LOG"},   // written out only by the close
    };
    const char* const sets[] = {"DUPES.IDX", "DUPES.DAT", "DUPES.INO", "DUPES.LFN", "DUPES.LOG"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + std::to_string(c.pairs) + " pairs");
        AppFixture fixture;
        fixture.pairs(2, "F", 5);
        fixture.run("Esc", {fixture.host("TREE")});
        std::vector<std::string> old;
        for (const char* name : sets) old.push_back(readFile(fixture.home() + "/" + name));
        ASSERT_FALSE(old[0].empty());

        fixture.pairs(c.pairs, "G", 5);
        auto environment = testsupport::preloadedCallHooks();
        environment.emplace_back("CALLHOOK_UNWRITABLE", c.file);
        RunResult result = fixture.run("n F9", {fixture.host("TREE")}, environment);
        EXPECT_EQ(result.exitStatus, 5) << result.standardError;
        EXPECT_EQ(result.standardError,
                  "twinhunt: can't write the new tables in " + fixture.host("HOME") + "; the old tables are kept\n");
        EXPECT_TRUE(result.anyScreenContains(std::string("Can't write ") + c.table));
        EXPECT_FALSE(result.anyScreenContains("Done!"));
        for (size_t i = 0; i < std::size(sets); ++i) EXPECT_EQ(readFile(fixture.home() + "/" + sets[i]), old[i]) << sets[i];
        for (const char* left : {"DUPES_IDX.PRT", "DUPES_IDX.NEW", "DUPES_DAT.NEW", "DUPES_INO.NEW", "DUPES_LFN.NEW",
                                 "DUPES_LOG.NEW", "DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_INO.TMP", "DUPES_LFN.TMP"})
            EXPECT_FALSE(fileExists(fixture.home() + "/" + left)) << left;
    }
}

TEST(Faults, ReadOnlyProgramDirectory) {
    if (!TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a read-only file system";
    AppFixture fixture;
    TmpfsMount disk(fixture.home(), "64k");
    fixture.pairs(3, "F", 5);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
    const Tables old = tablesOf(fixture);
    ASSERT_TRUE(old.present);
    disk.makeReadOnly();

    // A rebuild that can't even start its temporary files ends the program
    // after saying so, and the old tables stay.
    RunResult result = fixture.run("F9 Esc");
    EXPECT_EQ(result.exitStatus, 5) << result.standardError;
    EXPECT_EQ(result.standardError, "twinhunt: can't write the temporary files in " + fixture.host("HOME") + "; the old tables are kept\n");
    EXPECT_TRUE(result.lastScreen().contains("Can't create temp files"));
    expectOldPairOrNone(fixture, old);
    EXPECT_EQ(tablesOf(fixture).index, old.index);
}

TEST(Faults, ReadOnlyProgramDirectoryWithoutTables) {
    if (!TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a read-only file system";
    AppFixture fixture;
    TmpfsMount disk(fixture.home(), "64k");
    disk.makeReadOnly();
    fixture.pairs(3, "F", 5);
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 5) << result.standardError;
    EXPECT_EQ(result.standardError, "twinhunt: can't write the temporary files in " + fixture.host("HOME") + "; no tables were written\n");
    EXPECT_TRUE(result.lastScreen().contains("Can't create temp files"));
    EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.IDX"));
}

TEST(Faults, TablesChangedWhileTheListIsShown) {
    struct Case {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"truncated", ": > \"$HOME_DIR/DUPES.DAT\"; head -c 25 \"$HOME_DIR/DUPES.IDX\" > t && cat t > \"$HOME_DIR/DUPES.IDX\""},
        {"deleted", "rm -f \"$HOME_DIR/DUPES.IDX\" \"$HOME_DIR/DUPES.DAT\""},
        {"garbage", "head -c 4000 /dev/urandom > \"$HOME_DIR/DUPES.IDX\"; head -c 999 /dev/urandom > \"$HOME_DIR/DUPES.DAT\""},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        fixture.pairs(40, "F", 5);
        fixture.run("Esc", {fixture.host("TREE")});
        testsupport::makeDirectories(fixture.host("BIN"));
        // The viewer (the user's pager) stands in for another program that
        // changes the tables while the list shows them.
        fixture.script("BIN/view", "HOME_DIR='" + fixture.home() + "'\ncd \"$HOME_DIR\"\n" + c.change +
                                              "\n: > '" + fixture.host("viewed") + "'\n");
        RunResult result = fixture.run("Down*3 Enter End PgUp PgUp Home Up Down*40 PgDn PgDn Space Esc", {},
                                       {{"PAGER", fixture.host("BIN/view")}});
        EXPECT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_TRUE(fileExists(fixture.host("viewed"))) << c.name << ": the viewer never ran";
        for (int i = 0; i < 40; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            EXPECT_TRUE(fileExists(fixture.host(std::string("TREE/A/") + name))) << c.name << " " << name;
            EXPECT_TRUE(fileExists(fixture.host(std::string("TREE/B/") + name))) << c.name << " " << name;
        }
    }
}

TEST(Faults, FileRemovedBySomeoneElseBeforeThePurge) {
    AppFixture fixture;
    fixture.pairs(2, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    testsupport::makeDirectories(fixture.host("BIN"));
    // The viewer (the user's pager) stands in for another program that
    // removes a tagged file.
    fixture.script("BIN/view", "rm -f '" + fixture.host("TREE/B/F00000.TXT") + "'\n: > '" + fixture.host("viewed") + "'\n");
    RunResult result = fixture.run("Space Down Space Enter F7 y Esc", {}, {{"PAGER", fixture.host("BIN/view")}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_TRUE(fileExists(fixture.host("viewed"))) << "the viewer never ran";
    EXPECT_FALSE(result.anyScreenContains("Unable to Delete File:"));
    EXPECT_FALSE(fileExists(fixture.host("TREE/A/F00000.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/A/F00001.TXT")));
    EXPECT_TRUE(fileExists(fixture.host("TREE/B/F00001.TXT")));
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_EQ(index.size(), 4u * 18u);
    EXPECT_EQ(index[13], 4);
    EXPECT_EQ(index[18 + 13], 4);
    EXPECT_EQ(index[36 + 13], 0);
}

namespace {

// Starts a headless run and kills it with SIGKILL where it first opens or
// deletes an entry of that name, held there by the call hooks.
void runAndKillAt(const AppFixture& fixture, const std::vector<std::string>& arguments, const std::string& keys,
                  const std::string& name) {
    const std::string go = fixture.drive() + "/go-" + name;
    auto environment = testsupport::preloadedCallHooks();
    environment.emplace_back("CALLHOOK_HOLD", testsupport::holdSetting(name, go));
    const pid_t child = fixture.start(keys, arguments, environment);
    ASSERT_GE(child, 0);
    if (!AppFixture::waitUntilHeld(child, go)) {
        ADD_FAILURE() << "the run ended without reaching " << name;
        return;
    }
    AppFixture::kill(child);
}

} // namespace

TEST(Faults, KilledBuildsLeaveTheOldPairOrTheNewOne) {
    AppFixture fixture;
    fixture.pairs(1500, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    const Tables old = tablesOf(fixture);
    ASSERT_TRUE(old.present);

    // The new pair a whole rebuild writes.
    fixture.pairs(1500, "G", 5);
    fixture.run("y Esc", {fixture.host("TREE")});
    const Tables fresh = tablesOf(fixture);
    ASSERT_NE(fresh.index, old.index);

    // A kill at each step of a rebuild, held there by the call hooks: up to
    // the rename of DUPES_IDX.PRT (the commit point) the old pair stays;
    // after it, the next start finishes the new one.
    const struct {
        const char* killedAt;
        bool leavesTheNewPair;
    } steps[] = {
        {"DUPES_IDX.TMP", false},           {"DUPES_INO.TMP", false},
        {"DUPES_DAT.NEW", false},           {"DUPES_IDX.PRT", false},
        {"renameat:DUPES_IDX.PRT", false},  {"renameat:DUPES.DAT", true},
        {"renameat:DUPES.IDX", true},       {"renameat:DUPES_DAT.NEW", true},
        {"renameat:DUPES.LOG", true},       {"renameat:DUPES_IDX.NEW", true},
        {"DUPES_IDX.OLD", true},            {"renameat:DUPES_DAT.OLD", true},
        {"unlinkat:.twinhunt-own-*", true}, {"renameat:DUPES_DAT.TMP", true},
    };
    for (const auto& step : steps) {
        testsupport::writeFile(fixture.home() + "/DUPES.IDX", old.index);
        testsupport::writeFile(fixture.home() + "/DUPES.DAT", old.data);
        runAndKillAt(fixture, {fixture.host("TREE")}, "y Esc", step.killedAt);
        // The next start shows one whole pair, and finishes a replacement
        // that had begun.
        RunResult after = fixture.run("Esc");
        ASSERT_EQ(after.exitStatus, 0) << step.killedAt << ": " << after.standardError;
        const Tables now = tablesOf(fixture);
        const Tables& expected = step.leavesTheNewPair ? fresh : old;
        EXPECT_TRUE(now.index == expected.index && now.data == expected.data) << "killed at " << step.killedAt;
        EXPECT_FALSE(fileExists(fixture.home() + "/DUPES_IDX.NEW")) << step.killedAt;
        EXPECT_FALSE(fileExists(fixture.home() + "/DUPES_IDX.PRT")) << step.killedAt;
        for (const auto& entry : std::filesystem::directory_iterator(fixture.home())) {
            const std::string name = entry.path().filename();
            EXPECT_FALSE(name.starts_with("DUPES_") || name.starts_with(".twinhunt-"))
                << "killed at " << step.killedAt << ", left " << name;
        }
    }
}
