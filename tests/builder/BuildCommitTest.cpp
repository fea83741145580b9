// A build's commit of its new tables: one that fails at any of its steps
// keeps the old pair and its tags with no new file left behind, and a build
// beside a running one is refused. Each case lists what the program's
// directory holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "builder/BuildFixture.h"
#include "fileio/ProgramLock.h"
#include "platform/FileSystemSetup.h"
#include "tables/TableCommit.h"
#include "tables/TableCommitTestSeam.h"

using namespace builder;

using namespace tables;

using namespace fileio;

using buildtest::indexRecord;

namespace {

class BuildCommit : public buildtest::BuildFixture {
protected:
    std::set<std::string> homeFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home())) names.insert(entry.path().filename());
        return names;
    }
    void freshHome() {
        std::filesystem::remove_all(home());
        testsupport::makeDirectories(home());
        testsupport::writeFile(home() + "/DUPES.IDX", TaggedIndex);
        testsupport::writeFile(home() + "/DUPES.DAT", OldData);
        testsupport::writeFile(home() + "/DUPES.LOG", OldLog);
        testsupport::writeFile(home() + "/DUPES.INO", OldIdentities);
        testsupport::writeFile(home() + "/DUPES.LFN", OldNames);
    }
    // The old tables with a tagged and a deleted row.
    const std::string TaggedIndex = indexRecord("OLD.TXT", 0, 2) + indexRecord("OLD.TXT", 5, 4);
    const std::string OldLog = "the old build's log\n";
    const std::string OldIdentities = std::string(32, '\x7f');
    const std::string OldNames = std::string("\x07\0old.txt\x07\0Old.txt", 18);
    // The tables, the identities and real names of their files and the log, with the
    // readers' lock file a build makes, nothing new or temporary beside them.
    const std::set<std::string> pairOnly = {"DUPES.DAT", "DUPES.IDX", "DUPES.INO", "DUPES.LCK", "DUPES.LFN",
                                                 "DUPES.LOG"};
};

} // namespace

TEST_F(BuildCommit, AFailedCommitKeepsTheOldTablesAndTheirTags) {
    file("TREE/A/X.TXT");
    file("TREE/B/X.TXT");
    int failures = 0;
    for (int successes = 0; successes < 20; ++successes) {
        freshHome();
        ASSERT_NO_FATAL_FAILURE(start());
        tablecommit::failStepAfter(successes);
        const Outcome outcome = build({"C:\\TREE"});
        tablecommit::failStepAfter(-1);
        if (outcome.result == BuildOutcome::Built) {
            EXPECT_NE(table("DUPES.IDX"), TaggedIndex);
            EXPECT_NE(table("DUPES.LOG"), OldLog);
            EXPECT_NE(table("DUPES.INO"), OldIdentities);
            EXPECT_EQ(table("DUPES.LFN"), std::string("\x05\0X.TXT\x05\0X.TXT", 14));
            EXPECT_EQ(homeFiles(), pairOnly);
            break;
        }
        ++failures;
        EXPECT_EQ(outcome.result, BuildOutcome::CantWriteTables) << successes;
        EXPECT_EQ(statusLines().back(), "Can't replace tables") << successes;
        EXPECT_EQ(homeFiles(), pairOnly) << successes;
        EXPECT_EQ(table("DUPES.IDX"), TaggedIndex) << successes;
        EXPECT_EQ(table("DUPES.DAT"), OldData) << successes;
        EXPECT_EQ(table("DUPES.LOG"), OldLog) << successes;
        EXPECT_EQ(table("DUPES.INO"), OldIdentities) << successes;
        EXPECT_EQ(table("DUPES.LFN"), OldNames) << successes;
        // The next start has nothing to install.
        tablecommit::recoverAtStartUp(dosfs::programPath().c_str());
        EXPECT_EQ(homeFiles(), pairOnly) << successes;
        EXPECT_EQ(table("DUPES.IDX"), TaggedIndex) << successes;
    }
    // Checks, the commits to disk of each new file, clearing the way, the
    // commit point, the directory commit and two renames of each file.
    EXPECT_EQ(failures, static_cast<int>(7 + 3 * std::size(tablecommit::CompanionFiles)));
}

TEST_F(BuildCommit, ASecondBuildBesideARunningOneIsRefused) {
    file("TREE/A/X.TXT");
    file("TREE/B/X.TXT");
    freshHome();
    // The running build's temporary files.
    testsupport::writeFile(home() + "/DUPES_IDX.TMP", "running");
    testsupport::writeFile(home() + "/DUPES_DAT.TMP", "running");
    ASSERT_NO_FATAL_FAILURE(start());
    {
        ProgramLock running(dosfs::programPath().c_str());
        ASSERT_TRUE(running.held());
        const Outcome outcome = build({"C:\\TREE"});
        EXPECT_EQ(outcome.result, BuildOutcome::LockHeld);
        EXPECT_EQ(statusLines(), (std::vector<std::string>{"Can't create temp files", "Another build runs"}));
        EXPECT_EQ(table("DUPES.IDX"), TaggedIndex);
        EXPECT_EQ(table("DUPES_IDX.TMP"), "running");
        EXPECT_EQ(table("DUPES_DAT.TMP"), "running");
    }
    // Once it is over the build goes ahead.
    EXPECT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    EXPECT_EQ(homeFiles(), pairOnly);
}
