// Another program that starts while a build replaces the tables shows one
// build's tables whole, the old ones or the new ones: at every step of the
// commit a start of the program is begun, and the commit goes on only once
// that start has ended or has found the tables' lock held (the call hooks
// say so; its clock stands still, so that its wait never runs out).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "builder/BuildFixture.h"
#include "tables/TableCommit.h"
#include "tables/TableCommitTestSeam.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"

using namespace builder;

using namespace tables;

namespace {

class TableReaders : public buildtest::BuildFixture {
protected:
    void TearDown() override { tablecommit::beforeEachStep(nullptr); }

    // A start of the program on the same drive and directory, shown the tables.
    testsupport::RunResult startReader() const {
        testsupport::RunOptions options;
        options.keys = "Esc";
        options.home = home();
        options.workingDirectory = drive();
        options.environment["TWINHUNT_DRIVES"] = "C=" + drive();
        for (const auto& [name, value] : testsupport::preloadedCallHooks()) options.environment[name] = value;
        options.environment["CALLHOOK_LOCKS"] = home() + "/DUPES.LCK|" + locksLog();
        options.environment["CALLHOOK_CLOCK"] = "0";
        return testsupport::runTwinHunt(options);
    }
    // Where the start's hooks say that it found the lock held.
    std::string locksLog() const { return drive() + "/locks.log"; }
    // The list's rows as a start showed them.
    static std::string rowsShown(const testsupport::RunResult& run) {
        if (run.screens.empty()) return "(no screen)";
        std::string rows;
        for (int r = 7; r < 11; ++r) rows += run.lastScreen().cells(r, 3, 44) + "\n";
        return rows;
    }
    // The tree to search, made anew: the platform is set up again for it.
    void layTree(const char* name) {
        std::filesystem::remove_all(host("TREE"));
        // Of fixed times, so that each build of a tree shows the same rows.
        for (const char* side : {"A", "B", "C"}) {
            const std::string path = std::string("TREE/") + side + "/" + name;
            file(path, side);
            testsupport::setModificationTime(host(path), 2020, 5, 17, 9, 30, 0);
        }
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

} // namespace

TEST_F(TableReaders, AStartDuringACommitShowsTheOldTablesOrTheNewWhole) {
    // What a start shows of each build's tables when nothing else runs.
    ASSERT_NO_FATAL_FAILURE(layTree("OLD.TXT"));
    ASSERT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    const std::string oldRows = rowsShown(startReader());
    ASSERT_NO_FATAL_FAILURE(layTree("NEW.TXT"));
    ASSERT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    const std::string newRows = rowsShown(startReader());
    ASSERT_NE(oldRows.find("OLD.TXT"), std::string::npos) << oldRows;
    ASSERT_NE(newRows.find("NEW.TXT"), std::string::npos) << newRows;

    int waited = 0;
    for (int startAt = 0;; ++startAt) {
        ASSERT_NO_FATAL_FAILURE(layTree("OLD.TXT"));
        ASSERT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
        ASSERT_NO_FATAL_FAILURE(layTree("NEW.TXT"));
        int step = 0;
        bool started = false;
        std::atomic<bool> ended = false;
        testsupport::RunResult reader;
        std::thread running;
        std::filesystem::remove(locksLog());
        tablecommit::beforeEachStep([&] {
            if (step++ != startAt) return;
            started = true;
            running = std::thread([&] {
                reader = startReader();
                ended = true;
            });
            // Hand-shake: the start has ended, or it waits for the renames to end.
            bool waits = false;
            while (!ended && !(waits = testsupport::fileExists(locksLog()))) std::this_thread::yield();
            if (waits) ++waited;
        });
        const BuildOutcome result = build({"C:\\TREE"}).result;
        tablecommit::beforeEachStep(nullptr);
        if (running.joinable()) running.join();
        EXPECT_EQ(result, BuildOutcome::Built) << startAt;
        if (!started) break;
        EXPECT_EQ(reader.exitStatus, 0) << startAt << ": " << reader.standardError;
        const std::string rows = rowsShown(reader);
        EXPECT_TRUE(rows == oldRows || rows == newRows) << "step " << startAt << ":\n" << rows;
    }
    // The renames of a commit (three tables step aside, three move in) keep starts out.
    EXPECT_GE(waited, 6);
}
