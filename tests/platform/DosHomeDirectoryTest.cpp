// The program's directory is walked to once: its files are reached through
// the directory held since, not by a walk from the root for each of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

TEST_F(DosHomeDirectory, ItsNamesFollowTheProgramsChangesAndNoticeOthers) {
    // After each change, made by the program or by another, every entry of
    // a search of the directory (which reads it now) is found by its 8.3
    // name and by its host name under that same 8.3 name: the held names
    // give what a fresh listing gives, aliases and their collisions included.
    directory("HOME");
    file("HOME/report 2024.TXT", "old");
    setenv("TWINHUNT_HOME", host("HOME").c_str(), 1);
    ASSERT_EQ(configure(), "");
    auto agree = [&](const std::string& step) {
        SCOPED_TRACE(step);
        for (const dostest::Found& found : find("C:\\HOME\\*.*", 0x27)) {
            std::string host;
            ASSERT_TRUE(dos::hostPath(("C:\\HOME\\" + found.name).c_str(), host)) << found.name;
            EXPECT_EQ(shortNameOf("C:\\HOME\\" + found.name), found.name);
            EXPECT_EQ(shortNameOf("C:\\HOME\\" + host.substr(host.rfind('/') + 1)), found.name) << host;
        }
    };
    auto make = [](const char* path) {
        std::FILE* stream = dos::openStream(path, "wb");
        ASSERT_NE(stream, nullptr) << path;
        EXPECT_EQ(dos::closeStream(stream), 0);
    };
    agree("at the start");
    make("C:\\HOME\\DUPES_IDX.TMP");
    agree("made");
    file("HOME/Report 2024.txt", "another's"); // the same alias as the old one: one of them is salted
    agree("made by another");
    make("C:\\HOME\\Notes 2024.txt");
    agree("made after another's");
    EXPECT_EQ(dos::renameFile("C:\\HOME\\DUPES_IDX.TMP", "C:\\HOME\\DUPES_IDX.NEW"), 0);
    agree("renamed");
    EXPECT_EQ(dos::deleteOwnFile("C:\\HOME\\DUPES_IDX.NEW"), 0);
    agree("removed");
    std::string gone;
    EXPECT_FALSE(dos::hostPath("C:\\HOME\\DUPES_IDX.NEW", gone));
    EXPECT_TRUE(testsupport::fileExists(host("HOME/Notes 2024.txt")));
    EXPECT_EQ(testsupport::readFile(host("HOME/report 2024.TXT")), "old");
}

TEST_F(DosHomeDirectory, ItsDosPathHoweverDeepAndHoweverNamed) {
    // Each level's 8.3 name as the listing of the level above gives it: a
    // lower-case name keeps its upper-case form unless a form of it in other
    // letter cases takes it; a link on the way is followed to the real path.
    struct Case {
        const char* name;
        const char* make;    // directories made below the drive
        const char* link;    // a link made to the first, named by the second ("" for none)
        const char* home;    // TWINHUNT_HOME below the drive
        const char* dosPath; // the home's DOS path; "" for: resolves back to the real path only
    };
    const Case cases[] = {
        {"plain, deep", "a/b/c/d/e/f/g/h/HOME", "", "a/b/c/d/e/f/g/h/HOME", "C:\\A\\B\\C\\D\\E\\F\\G\\H\\HOME"},
        {"upper case, deep", "U/V/W/X/Y/Z/HOME", "", "U/V/W/X/Y/Z/HOME", "C:\\U\\V\\W\\X\\Y\\Z\\HOME"},
        {"a case variant beside a level", "m/n/o/p/q/r/home", "", "m/n/o/p/q/r/home", ""},
        {"through a link", "k/l/m/n/o/p/HOME", "k/l/m|j", "j/n/o/p/HOME", "C:\\K\\L\\M\\N\\O\\P\\HOME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        directory(c.make);
        if (*c.link) {
            const std::string link = c.link;
            const size_t bar = link.find('|');
            ASSERT_EQ(symlink(host(link.substr(0, bar)).c_str(), host(link.substr(bar + 1)).c_str()), 0);
        }
        if (std::string(c.name) == "a case variant beside a level") directory("m/n/O");
        setenv("TWINHUNT_HOME", host(c.home).c_str(), 1);
        ASSERT_EQ(configure(), "");
        std::string home;
        ASSERT_TRUE(dos::dosPathOfHost(host(c.make).c_str(), home));
        if (*c.dosPath) EXPECT_EQ(home, c.dosPath);
        else EXPECT_NE(home, "C:\\M\\N\\O\\P\\Q\\R\\HOME");
        // The program's own files land in the real directory.
        std::FILE* stream = dos::openStream((home + "\\OWN.TXT").c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(dos::closeStream(stream), 0);
        EXPECT_TRUE(testsupport::fileExists(host(c.make) + "/OWN.TXT"));
    }
}

} // namespace
