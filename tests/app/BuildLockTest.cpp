// One build at a time in the program's directory, end to end: a run whose
// build meets another one's lock is refused and leaves that build's files
// alone; a start with the lock free tidies what a killed build left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;

namespace {

// The lock another build holds: flock on the directory, as the program takes it.
class HeldLock {
public:
    explicit HeldLock(const std::string& directory) : fd_(open(directory.c_str(), O_RDONLY | O_DIRECTORY)) {
        held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        if (fd_ >= 0) close(fd_);
    }
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

} // namespace

TEST(BuildLock, ABuildBesideARunningOneIsRefused) {
    AppFixture fixture;
    fixture.pairs(3, "F", 5);
    fixture.file("HOME/DUPES_IDX.TMP", "running");
    fixture.file("HOME/DUPES_DAT.TMP", "running");
    fixture.file("HOME/DUPES_DAT.NEW", "running");
    {
        HeldLock running(fixture.home());
        ASSERT_TRUE(running.held());
        RunResult result = fixture.run("Esc", {fixture.host("TREE")});
        EXPECT_TRUE(result.anyScreenContains("Can't create temp files")) << result.standardError;
        EXPECT_TRUE(result.anyScreenContains("Another build runs"));
        EXPECT_EQ(result.exitStatus, 5);
        EXPECT_NE(result.standardError.find("another build is running"), std::string::npos) << result.standardError;
        EXPECT_FALSE(fileExists(fixture.home() + "/DUPES.IDX"));
        // The running build's files are its own.
        EXPECT_EQ(readFile(fixture.home() + "/DUPES_IDX.TMP"), "running");
        EXPECT_EQ(readFile(fixture.home() + "/DUPES_DAT.TMP"), "running");
        EXPECT_EQ(readFile(fixture.home() + "/DUPES_DAT.NEW"), "running");
    }
    // With the lock free, the start removes them and the build goes ahead.
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(fixture.tablesPresent());
    for (const char* name : {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_DAT.NEW", "DUPES_LOG.NEW", "DUPES_IDX.PRT"})
        EXPECT_FALSE(fileExists(fixture.home() + "/" + name)) << name;
}

TEST(BuildLock, AStartTidiesWhatAKilledBuildLeft) {
    AppFixture fixture;
    fixture.pairs(3, "F", 5);
    fixture.run("Esc", {fixture.host("TREE")});
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    const std::string data = readFile(fixture.home() + "/DUPES.DAT");
    for (const char* name : {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_DAT.NEW", "DUPES_LOG.NEW", "DUPES_IDX.PRT"})
        fixture.file(std::string("HOME/") + name, "left by a kill");
    // Straight to the list: no build runs, yet the leftovers go.
    RunResult result = fixture.run("Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    for (const char* name : {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_DAT.NEW", "DUPES_LOG.NEW", "DUPES_IDX.PRT"})
        EXPECT_FALSE(fileExists(fixture.home() + "/" + name)) << name;
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.DAT"), data);
}
