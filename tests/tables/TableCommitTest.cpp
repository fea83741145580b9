// The replacement of the table pair from every state a kill can leave it in.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "fileio/DosDriveFixture.h"
#include "platform/DosServices.h"
#include "support/TestSupport.h"
#include "tables/TableCommit.h"
#include "tables/TableCommitTestSeam.h"

using namespace tables;

namespace {

// The names that clear and present know. A table file not listed here would survive from one case
// to the next and go unseen in the comparisons, so a new kind of file has to be added.
constexpr const char* AllNames[] = {"DUPES.IDX",     "DUPES.DAT",     "DUPES.INO",     "DUPES.LFN",     "DUPES.LOG",
                                    "DUPES_IDX.NEW", "DUPES_DAT.NEW", "DUPES_INO.NEW", "DUPES_LFN.NEW", "DUPES_LOG.NEW",
                                    "DUPES_IDX.PRT", "DUPES_IDX.OLD", "DUPES_DAT.OLD", "DUPES_INO.OLD", "DUPES_LFN.OLD",
                                    "DUPES_LOG.OLD", "DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_INO.TMP", "DUPES_LFN.TMP",
                                    "DUPES.SET",     "DUPES_SET.NEW"};
// The steps of a commit: checks, the commits to disk of each new file,
// clearing the way, the commit point, the directory commit and two renames
// of each file.
constexpr int CommitSteps = static_cast<int>(7 + 3 * std::size(tablecommit::CompanionFiles));

// Plays out commits on real files in the HOME directory of the fixture's drive. A test lays files
// by name and contents, runs the code under test and compares the result of present; as both sides
// are maps, a missing, extra or changed file among AllNames fails the comparison.
class TableCommitTest : public DosDriveFixture {
protected:
    using Files = std::map<std::string, std::string>;

    // Needed before each case of a loop, since the cases of one test share a directory. Names that
    // aren't there make std::remove fail, which is ignored.
    void clear() {
        for (const char* name : AllNames) std::remove(host(std::string("HOME/") + name).c_str());
    }
    // Adds to what is there or overwrites it, so the state is exact only after clear or in a fresh
    // fixture.
    void lay(const Files& files) {
        for (const auto& [name, contents] : files) testsupport::writeFile(host("HOME/" + name), contents);
    }
    // A directory under one of the names counts as present too, with empty contents, as the test
    // with a directory at DUPES.DAT expects.
    Files present() const {
        Files files;
        for (const char* name : AllNames)
            if (testsupport::fileExists(host(std::string("HOME/") + name)))
                files[name] = testsupport::readFile(host(std::string("HOME/") + name));
        return files;
    }
};

} // namespace

// The presence of DUPES_IDX.NEW decides these cases: with it the commit point has passed and the
// new files go in, without it the leftovers go and the tables in place stay. The old pair beside
// DUPES_DAT.NEW and DUPES_IDX.PRT ends as the old pair; with DUPES_IDX.NEW instead of
// DUPES_IDX.PRT it ends as the new one.
TEST_F(TableCommitTest, EveryInterruptedStateEndsAsOnePair) {
    const Files oldPair = {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}};
    const Files newPair = {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}};
    struct Case {
        const char* state;
        Files files;
        Files expected;
    };
    // Cut-off contents such as "new da" stand for a write stopped midway. A new data file that is
    // complete goes as well when its index never reached the commit point.
    const Case cases[] = {
        {"nothing left over", oldPair, oldPair},
        {"killed while writing the new data",
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new da"}}, oldPair},
        {"killed while writing the new index",
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_IDX.PRT", "new in"}},
         oldPair},
        {"killed right after the commit point",
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_IDX.NEW", "new index"}},
         newPair},
        {"killed after the old index went",
         {{"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"}, {"DUPES_IDX.NEW", "new index"}}, newPair},
        {"killed after the old data went",
         {{"DUPES_DAT.NEW", "new data"}, {"DUPES_IDX.NEW", "new index"}}, newPair},
        {"killed after the new data took its place",
         {{"DUPES.DAT", "new data"}, {"DUPES_IDX.NEW", "new index"}}, newPair},
        {"a first build killed before its commit point", {{"DUPES_DAT.NEW", "new data"}}, {}},
        {"killed after the old data stepped aside",
         {{"DUPES.IDX", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_IDX.NEW", "new index"}},
         newPair},
        {"killed after the old index stepped aside",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_IDX.NEW", "new index"}},
         newPair},
        {"killed with the new data in place",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES.DAT", "new data"},
          {"DUPES_IDX.NEW", "new index"}},
         newPair},
        {"killed with the new pair in place, the old one not yet deleted",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES.DAT", "new data"},
          {"DUPES.IDX", "new index"}},
         newPair},
        {"killed while a failed commit put the old data back",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_IDX.NEW", "new index"}},
         newPair},
        // The log goes in with the tables, by the same rule.
        {"killed while writing the new log",
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES.LOG", "old log"},
          {"DUPES_DAT.NEW", "new data"}, {"DUPES_LOG.NEW", "new l"}},
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES.LOG", "old log"}}},
        {"killed after the old log stepped aside",
         {{"DUPES.IDX", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_DAT.NEW", "new data"},
          {"DUPES_LOG.OLD", "old log"}, {"DUPES_LOG.NEW", "new log"}, {"DUPES_IDX.NEW", "new index"}},
         {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}, {"DUPES.LOG", "new log"}}},
        {"killed with the new data and log in place",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_LOG.OLD", "old log"},
          {"DUPES.DAT", "new data"}, {"DUPES.LOG", "new log"}, {"DUPES_IDX.NEW", "new index"}},
         {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}, {"DUPES.LOG", "new log"}}},
        {"killed after a failed commit took back its commit point",
         {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"}}, oldPair},
    };
    for (const Case& c : cases) {
        clear();
        lay(c.files);
        EXPECT_TRUE(tablecommit::finishInterruptedCommit(programPath())) << c.state;
        // Compares the whole set, so a leftover .NEW, .PRT or .OLD file fails the case just as
        // wrong contents would.
        EXPECT_EQ(present(), c.expected) << c.state;
        // Running it again changes nothing.
        EXPECT_TRUE(tablecommit::finishInterruptedCommit(programPath())) << c.state;
        EXPECT_EQ(present(), c.expected) << c.state;
    }
}

TEST_F(TableCommitTest, CommitReplacesTheOldSet) {
    // The new index waits as DUPES_IDX.PRT, since taking the name DUPES_IDX.NEW is the commit
    // point, which commitNewTables has to reach by itself.
    lay({{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES.LOG", "old log"},
         {"DUPES_DAT.NEW", "new data"}, {"DUPES_LOG.NEW", "new log"}, {"DUPES_IDX.PRT", "new index"}});
    ASSERT_TRUE(tablecommit::commitNewTables(programPath()));
    EXPECT_EQ(present(), (Files{{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}, {"DUPES.LOG", "new log"}}));
}

TEST_F(TableCommitTest, ATableThatCantGoStopsTheReplacementWhole) {
    lay({{"DUPES.IDX", "old index"}, {"DUPES_DAT.NEW", "new data"}, {"DUPES_LOG.NEW", "new log"},
         {"DUPES_IDX.PRT", "new index"}});
    // A directory takes the data table's name, so the new data can't be put there and the commit
    // has to be undone as a whole.
    testsupport::makeDirectories(host("HOME/DUPES.DAT"));
    EXPECT_FALSE(tablecommit::commitNewTables(programPath()));
    // The old index (and the directory in the way) stay, and no new file is
    // left to be installed later.
    EXPECT_EQ(present(), (Files{{"DUPES.IDX", "old index"}, {"DUPES.DAT", ""}}));
}

// Fails the commit at each step in turn, by letting 0, 1, 2 and so on steps succeed first. As long
// as the commit reports failure, the old set must be intact with no new file beside it, both right
// away and after the recovery of a later start.
TEST_F(TableCommitTest, AFailureAtAnyStepKeepsTheOldPairAndLeavesNoNewFile) {
    const Files oldPair = {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES.INO", "old ino"},
                           {"DUPES.LFN", "old lfn"},   {"DUPES.LOG", "old log"}};
    const Files newSet = {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}, {"DUPES.INO", "new ino"},
                          {"DUPES.LFN", "new lfn"},   {"DUPES.LOG", "new log"}};
    const Files written = {{"DUPES.IDX", "old index"},   {"DUPES.DAT", "old data"},    {"DUPES.INO", "old ino"},
                           {"DUPES.LFN", "old lfn"},     {"DUPES.LOG", "old log"},     {"DUPES_DAT.NEW", "new data"},
                           {"DUPES_INO.NEW", "new ino"}, {"DUPES_LFN.NEW", "new lfn"}, {"DUPES_LOG.NEW", "new log"},
                           {"DUPES_IDX.PRT", "new index"}};
    int failed = 0;
    // The bound is inclusive: with CommitSteps successes no step is left to fail, so that last
    // round is the one expected to commit and break out.
    for (int successes = 0; successes <= CommitSteps; ++successes) {
        clear();
        lay(written);
        tablecommit::failStepAfter(successes);
        const bool committed = tablecommit::commitNewTables(programPath());
        // Switches the failure off, so that the recovery below and the next round's set-up run
        // without it.
        tablecommit::failStepAfter(-1);
        if (committed) {
            EXPECT_EQ(present(), newSet);
            break;
        }
        ++failed;
        EXPECT_EQ(present(), oldPair) << "step " << successes;
        // The next start keeps it.
        tablecommit::recoverAtStartUp(programPath());
        EXPECT_EQ(present(), oldPair) << "step " << successes;
    }
    // Ties CommitSteps to the commit itself: one with fewer steps gets through early and gives a
    // smaller count, one with more still fails in the last round and gives CommitSteps + 1.
    EXPECT_EQ(failed, CommitSteps);

    // The first build, with no old set to keep.
    for (int successes = 0; successes < CommitSteps; ++successes) {
        clear();
        lay({{"DUPES_DAT.NEW", "new data"},
             {"DUPES_INO.NEW", "new ino"},
             {"DUPES_LFN.NEW", "new lfn"},
             {"DUPES_LOG.NEW", "new log"},
             {"DUPES_IDX.PRT", "new index"}});
        tablecommit::failStepAfter(successes);
        const bool committed = tablecommit::commitNewTables(programPath());
        tablecommit::failStepAfter(-1);
        // Either outcome is allowed here, but the directory has to agree with the returned value:
        // the whole new set after a success, nothing at all after a failure.
        const Files expected = committed ? newSet : Files{};
        EXPECT_EQ(present(), expected) << "step " << successes;
    }
}

// The files laid here look like those of a killed build; what tells the two apart is the directory
// lock, which the test holds in the build's stead.
TEST_F(TableCommitTest, StartUpLeavesARunningBuildAlone) {
    const Files building = {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_IDX.TMP", "tmp"},
                            {"DUPES_DAT.TMP", "tmp"}, {"DUPES_DAT.NEW", "new da"}, {"DUPES_LOG.NEW", "new l"}};
    lay(building);
    {
        int handle = -1;
        ASSERT_EQ(dos::lockDirectory("C:\\HOME\\", handle), 0);
        int second = -1;
        // A second lock is refused even within the same process, which lets the test play the
        // build and the starting program at once.
        EXPECT_EQ(dos::lockDirectory("C:\\HOME\\", second), dos::ErrorLockViolation);
        tablecommit::recoverAtStartUp(programPath());
        EXPECT_EQ(present(), building);
        dos::unlockDirectory(handle);
    }
    // With the lock free, what a killed build left goes.
    tablecommit::recoverAtStartUp(programPath());
    // There is no DUPES_IDX.NEW, so the unfinished data and log go along with the temporary files
    // and the old pair stays.
    EXPECT_EQ(present(), (Files{{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}}));
}

// DUPES.INO has to belong to the pair beside it: it is replaced along with the tables, and a
// commit that brings no new one removes the old one.
TEST_F(TableCommitTest, TheIdentitiesOfTheFilesGoWithTheirPair) {
    const Files oldSet = {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES.INO", "old ino"}};
    const Files newSet = {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}, {"DUPES.INO", "new ino"}};
    const Files written = {{"DUPES_DAT.NEW", "new data"}, {"DUPES_INO.NEW", "new ino"}, {"DUPES_IDX.PRT", "new index"}};
    // Map insertion keeps an entry that is already there, so on a shared name the first set's
    // contents would win; the sets joined in this test have no names in common.
    auto with = [](Files files, const Files& more) {
        files.insert(more.begin(), more.end());
        return files;
    };
    struct Case {
        const char* state;
        Files files;
        Files expected;
    };
    // Commits, whole.
    const Case commits[] = {
        {"over the old tables", with(oldSet, written), newSet},
        {"over a pair of an earlier version, without identities",
         with({{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}}, written), newSet},
        {"of a pair without identities: the old ones don't stay with it",
         with(oldSet, {{"DUPES_DAT.NEW", "new data"}, {"DUPES_IDX.PRT", "new index"}}),
         {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}}},
    };
    for (const Case& c : commits) {
        clear();
        lay(c.files);
        EXPECT_TRUE(tablecommit::commitNewTables(programPath())) << c.state;
        EXPECT_EQ(present(), c.expected) << c.state;
    }
    // Commits a kill interrupted, finished (or undone) at the next start.
    const Case interrupted[] = {
        {"before the commit point", with(oldSet, written), oldSet},
        {"right after the commit point",
         with(oldSet, {{"DUPES_DAT.NEW", "new data"}, {"DUPES_INO.NEW", "new ino"}, {"DUPES_IDX.NEW", "new index"}}),
         newSet},
        {"after the old identities stepped aside",
         {{"DUPES.IDX", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_INO.OLD", "old ino"},
          {"DUPES_DAT.NEW", "new data"}, {"DUPES_INO.NEW", "new ino"}, {"DUPES_IDX.NEW", "new index"}},
         newSet},
        {"with the new identities in place, not yet the index",
         {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_INO.OLD", "old ino"},
          {"DUPES.DAT", "new data"}, {"DUPES.INO", "new ino"}, {"DUPES_IDX.NEW", "new index"}},
         newSet},
        {"with the new tables in place, the old ones not yet deleted",
         with(newSet, {{"DUPES_IDX.OLD", "old index"}, {"DUPES_DAT.OLD", "old data"}, {"DUPES_INO.OLD", "old ino"}}),
         newSet},
    };
    for (const Case& c : interrupted) {
        clear();
        lay(c.files);
        // Goes in by recoverAtStartUp, which also heeds the directory lock and removes temporary
        // files, where the test of the interrupted pair calls finishInterruptedCommit itself.
        tablecommit::recoverAtStartUp(programPath());
        EXPECT_EQ(present(), c.expected) << c.state;
    }
    // A build's temporary identities go at the next start too.
    clear();
    lay(with(oldSet, {{"DUPES_INO.TMP", "tmp"}, {"DUPES_IDX.TMP", "tmp"}, {"DUPES_DAT.TMP", "tmp"}}));
    tablecommit::recoverAtStartUp(programPath());
    EXPECT_EQ(present(), oldSet);
    // So do the sets a comparison was killed writing; those in place stay.
    clear();
    lay(with(oldSet, {{"DUPES_SET.NEW", "new sets"}, {"DUPES.SET", "sets"}}));
    tablecommit::recoverAtStartUp(programPath());
    // DUPES_SET.NEW is dropped rather than renamed over DUPES.SET, whose contents must come
    // through unchanged.
    EXPECT_EQ(present(), with(oldSet, {{"DUPES.SET", "sets"}}));
}
