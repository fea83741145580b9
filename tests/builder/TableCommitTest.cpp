// The replacement of the table pair from every state a kill can leave it in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "builder/TableCommit.h"
#include "fileio/DosDriveFixture.h"
#include "support/TestSupport.h"

namespace {

class TableCommitTest : public DosDriveFixture {
protected:
    using Files = std::map<std::string, std::string>;

    void lay(const Files& files) {
        for (const auto& [name, contents] : files) testsupport::writeFile(host("HOME/" + name), contents);
    }
    // Looks for just these five names and leaves absent ones out of the map, so one comparison
    // checks both what each file holds and that no temporary name is left over.
    Files present() const {
        Files files;
        for (const char* name : {"DUPES.IDX", "DUPES.DAT", "DUPES_IDX.NEW", "DUPES_DAT.NEW", "DUPES_IDX.PRT"})
            if (testsupport::fileExists(host(std::string("HOME/") + name)))
                files[name] = testsupport::readFile(host(std::string("HOME/") + name));
        return files;
    }
};

} // namespace

// DUPES_IDX.NEW decides the outcome: where it exists, the new pair must end up in place; where it
// doesn't, whatever has a final name stays and DUPES_DAT.NEW and DUPES_IDX.PRT go.
TEST_F(TableCommitTest, EveryInterruptedStateEndsAsOnePair) {
    const Files oldPair = {{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}};
    const Files newPair = {{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}};
    struct Case {
        const char* state;
        Files files;
        Files expected;
    };
    // The rows follow the order of a commit. Once the new data took its place, DUPES_DAT.NEW is
    // gone and DUPES.DAT holds the new data, so only the index may still move: deleting DUPES.DAT
    // merely because DUPES_IDX.NEW exists would lose that data. The last row has no old pair to
    // keep and ends with no files.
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
    };
    for (const Case& c : cases) {
        // The cases share one HOME, so files of the previous case would mix into the next state.
        // Removing an absent name just fails, which is ignored.
        for (const char* name : {"DUPES.IDX", "DUPES.DAT", "DUPES_IDX.NEW", "DUPES_DAT.NEW", "DUPES_IDX.PRT"})
            std::remove(host(std::string("HOME/") + name).c_str());
        lay(c.files);
        EXPECT_TRUE(tablecommit::finishInterruptedCommit(programPath())) << c.state;
        EXPECT_EQ(present(), c.expected) << c.state;
        // Running it again changes nothing.
        EXPECT_TRUE(tablecommit::finishInterruptedCommit(programPath())) << c.state;
        EXPECT_EQ(present(), c.expected) << c.state;
    }
}

// Starts with the finished index still under its .PRT name, so the commit has to rename it as well
// as replace the old pair.
TEST_F(TableCommitTest, CommitReplacesTheOldPair) {
    lay({{"DUPES.IDX", "old index"}, {"DUPES.DAT", "old data"}, {"DUPES_DAT.NEW", "new data"},
         {"DUPES_IDX.PRT", "new index"}});
    ASSERT_TRUE(tablecommit::commitNewTables(programPath()));
    EXPECT_EQ(present(), (Files{{"DUPES.IDX", "new index"}, {"DUPES.DAT", "new data"}}));
}

TEST_F(TableCommitTest, ATableThatCantGoStopsTheReplacementWhole) {
    lay({{"DUPES.IDX", "old index"}, {"DUPES_DAT.NEW", "new data"}, {"DUPES_IDX.PRT", "new index"}});
    // A directory in the place of the old data table blocks the replacement. The old index must
    // keep its contents, while the new one already has its .NEW name, the mark by which
    // finishInterruptedCommit chooses the new pair.
    testsupport::makeDirectories(host("HOME/DUPES.DAT"));
    EXPECT_FALSE(tablecommit::commitNewTables(programPath()));
    EXPECT_EQ(testsupport::readFile(host("HOME/DUPES.IDX")), "old index");
    EXPECT_TRUE(testsupport::fileExists(host("HOME/DUPES_IDX.NEW")));
}
