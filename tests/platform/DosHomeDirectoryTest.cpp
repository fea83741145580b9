// The program's directory is walked to once: its files are reached through
// the directory held since, not by a walk from the root for each of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "callhooks/DirectorySwap.h"
#include "platform/DosDriveFixture.h"
#include "support/CallHookSettings.h"

namespace {

class DosHomeDirectory : public dostest::DosDrive {
protected:
    void TearDown() override {
        unsetenv("CALLHOOK_SWAP");
        callhooks::DirectorySwap{host("P/Q"), ""}.toDirectory();
    }
};

TEST_F(DosHomeDirectory, ItsFilesAreReachedWithoutWalkingToItAgain) {
    directory("P/Q/R/S/HOME");
    directory("ELSEWHERE/R/S/HOME");
    setenv("TWINHUNT_HOME", host("P/Q/R/S/HOME").c_str(), 1);
    ASSERT_EQ(configure(), "");
    std::string home;
    ASSERT_TRUE(dos::dosPathOfHost(host("P/Q/R/S/HOME").c_str(), home));
    ASSERT_EQ(home, "C:\\P\\Q\\R\\S\\HOME");
    // From now on a walk through Q meets a link to a tree of the same shape
    // (every other open of it) and says so in the log.
    const std::string opens = scratch.path() + "/opens";
    setenv("CALLHOOK_SWAP", testsupport::swapSetting(host("P/Q"), host("ELSEWHERE"), opens).c_str(), 1);
    for (const char* name : {"DUPES_IDX.TMP", "DUPES.IDX", "Notes 2024.txt", "DUPES_IDX.TMP"}) {
        SCOPED_TRACE(name);
        const std::string path = home + "\\" + name;
        std::FILE* stream = dos::openStream(path.c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(std::fputs(name, stream), 1);
        EXPECT_EQ(dos::closeStream(stream), 0);
        EXPECT_EQ(testsupport::readFile(host("P/Q/R/S/HOME/") + name), name);
        EXPECT_FALSE(testsupport::fileExists(host("ELSEWHERE/R/S/HOME/") + name));
    }
    EXPECT_EQ(dos::deleteOwnFile((home + "\\DUPES_IDX.TMP").c_str()), 0);
    EXPECT_FALSE(testsupport::fileExists(host("P/Q/R/S/HOME/DUPES_IDX.TMP")));
    EXPECT_FALSE(testsupport::fileExists(opens)) << testsupport::readFile(opens);
    // Another directory of the drive is walked to as ever, and meets the link.
    EXPECT_EQ(dos::openStream("C:\\P\\Q\\R\\S\\OTHER.TXT", "wb"), nullptr);
    EXPECT_TRUE(testsupport::fileExists(opens));
}

} // namespace
