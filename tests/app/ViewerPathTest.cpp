// Enter with a Viewer named by a DOS path: the program is the file that the
// walk from the drive's root found, never one a link leads to, even when a
// directory turns into a link while Enter runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/AppFixture.h"
#include "callhooks/DirectorySwap.h"
#include "support/CallHookSettings.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::readFile;

namespace {

// Two rows, TREE\A\SAME.TXT and TREE\B\SAME.TXT, in tables already on disk;
// outside the drive, a VIEW.COM that leaves a marker if it ever runs.
struct ViewerDrive {
    AppFixture fixture;
    std::string scratch = fixture.drive().substr(0, fixture.drive().rfind('/'));
    std::string outside = scratch + "/outside";
    std::string record = scratch + "/viewed";
    std::string marker = scratch + "/outside-ran";

    explicit ViewerDrive(const std::string& viewer) {
        fixture.file("TREE/A/SAME.TXT", "one");
        fixture.file("TREE/B/SAME.TXT", "two");
        fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\nViewer=" + viewer + "\n");
        testsupport::makeDirectories(outside);
        testsupport::writeFile(outside + "/VIEW.COM", "#!/bin/sh\necho ran > '" + marker + "'\n");
        chmod((outside + "/VIEW.COM").c_str(), 0755);
    }
    // A viewer on the drive that records its arguments, one per line.
    void recorder(const std::string& relative) {
        fixture.script(relative, "printf '%s\\n' \"$#\" \"$@\" >> '" + record + "'\n");
    }
    // Replaces something on the drive by a link; "@" in the target is the outside.
    void link(const std::string& relative, std::string target) {
        if (target[0] == '@') target = outside + target.substr(1);
        ASSERT_EQ(system(("rm -rf '" + fixture.host(relative) + "'").c_str()), 0);
        testsupport::makeDirectories(fixture.host(relative).substr(0, fixture.host(relative).rfind('/')));
        ASSERT_EQ(symlink(target.c_str(), fixture.host(relative).c_str()), 0) << relative;
    }
};

TEST(ViewerPath, OnlyTheProgramTheWalkFoundRuns) {
    struct Case {
        const char* label;
        const char* viewer;
        const char* program;    // written on the drive as the recording viewer
        const char* linked;     // then replaced by a link (none: nullptr)
        const char* linkTarget; // "@" stands for the outside directory
        bool runs;
    };
    const Case cases[] = {
        {"by DOS path", "C:\\BIN\\VIEW.COM", "BIN/VIEW.COM", nullptr, nullptr, true},
        {"by its host name", "C:\\BIN\\my viewer", "BIN/my viewer", nullptr, nullptr, true},
        {"bare, in the current directory", "VIEW", "VIEW.COM", nullptr, nullptr, true},
        {"directory link in the middle, absolute", "C:\\BIN\\VIEW.COM", "BIN/VIEW.COM", "BIN", "@", false},
        {"directory link in the middle, relative", "C:\\BIN\\VIEW.COM", "BIN/VIEW.COM", "BIN", "../outside", false},
        {"link as the last component", "C:\\BIN\\VIEW.COM", "BIN/VIEW.COM", "BIN/VIEW.COM", "@/VIEW.COM", false},
        {"link to a program of the drive", "C:\\BIN\\VIEW.COM", "LIB/VIEW.COM", "BIN/VIEW.COM", "../LIB/VIEW.COM",
         false},
        {"bare name that is a link", "VIEW.COM", "VIEW.COM", "VIEW.COM", "@/VIEW.COM", false},
    };
    for (const Case& c : cases) {
        ViewerDrive drive(c.viewer);
        drive.recorder(c.program);
        ASSERT_EQ(drive.fixture.run("Esc").exitStatus, 0) << c.label;
        ASSERT_TRUE(drive.fixture.tablesPresent()) << c.label;
        if (c.linked) {
            drive.link(c.linked, c.linkTarget);
            struct stat reached;
            ASSERT_EQ(stat(drive.fixture.host(c.linked).c_str(), &reached), 0) << c.label << ": the link leads nowhere";
        }

        auto result = drive.fixture.run("Down Enter Esc");
        EXPECT_EQ(result.exitStatus, 0) << c.label << ": " << result.standardError;
        EXPECT_FALSE(fileExists(drive.marker)) << c.label << ": the program outside ran";
        if (c.runs) {
            EXPECT_EQ(readFile(drive.record), "1\n" + drive.fixture.host("TREE/B/SAME.TXT") + "\n") << c.label;
            ASSERT_EQ(result.runLines.size(), 1u) << c.label;
            EXPECT_EQ(result.runLines[0],
                      "run: " + drive.fixture.host(c.program) + " " + drive.fixture.host("TREE/B/SAME.TXT"))
                << c.label;
        } else {
            // Not found: nothing runs and nothing is said.
            EXPECT_FALSE(fileExists(drive.record)) << c.label;
            EXPECT_TRUE(result.runLines.empty()) << c.label;
            ASSERT_GE(result.screens.size(), 3u) << c.label;
            EXPECT_TRUE(result.screens[1].text == result.screens[2].text &&
                        result.screens[1].attributes == result.screens[2].attributes)
                << c.label << ": the screen changed";
        }
    }
}

TEST(ViewerPath, AProgramFileRunsFromWhatWasOpened) {
    // A binary viewer, a copy of the host's sh (which runs the file it is
    // given as a script), run from the descriptor the walk opened, as the
    // stand-in scripts of the other tests are.
    ViewerDrive drive("C:\\BIN\\SH");
    drive.fixture.file("BIN/SH", readFile("/bin/sh"));
    chmod(drive.fixture.host("BIN/SH").c_str(), 0755);
    drive.fixture.file("TREE/B/SAME.TXT", "echo \"$#\" > '" + drive.record + "'\n");
    ASSERT_EQ(drive.fixture.run("Esc").exitStatus, 0);
    auto result = drive.fixture.run("Down Enter Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readFile(drive.record), "0\n");
    ASSERT_EQ(result.runLines.size(), 1u);
    EXPECT_EQ(result.runLines[0], "run: " + drive.fixture.host("BIN/SH") + " " + drive.fixture.host("TREE/B/SAME.TXT"));
}

TEST(ViewerPath, ASwapAroundEnterNeverRunsTheProgramOutside) {
    // BIN is swapped for a link to the outside at the two moments where a
    // swap by another process could catch Enter out: just before the program
    // opens BIN (it meets the link), and just after (BIN's name leads outside
    // while the program looks for the viewer in the directory it opened).
    // Each Enter runs the viewer inside, or nothing.
    ViewerDrive drive("C:\\BIN\\VIEW.COM");
    drive.recorder("BIN/VIEW.COM");
    ASSERT_EQ(drive.fixture.run("Esc").exitStatus, 0);
    const std::string swaps = drive.scratch + "/swaps";
    auto environment = testsupport::preloadedCallHooks();
    environment.emplace_back("CALLHOOK_SWAP", testsupport::swapSetting(drive.fixture.host("BIN"), drive.outside, swaps));
    const auto result = drive.fixture.run("Down Enter Enter Enter Enter Esc", {}, environment);
    ASSERT_TRUE((callhooks::DirectorySwap{drive.fixture.host("BIN"), drive.outside}.toDirectory()));
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_FALSE(fileExists(drive.marker));
    // Each Enter opened BIN once, meeting the link and the directory in turn.
    EXPECT_EQ(readFile(swaps), "link\ndirectory\nlink\ndirectory\n");
    // The two that opened the directory ran the viewer inside, with the file.
    const std::string once = "1\n" + drive.fixture.host("TREE/B/SAME.TXT") + "\n";
    EXPECT_EQ(readFile(drive.record), once + once);
    ASSERT_EQ(result.runLines.size(), 2u);
    for (const std::string& line : result.runLines)
        EXPECT_EQ(line, "run: " + drive.fixture.host("BIN/VIEW.COM") + " " + drive.fixture.host("TREE/B/SAME.TXT"));
}

} // namespace
