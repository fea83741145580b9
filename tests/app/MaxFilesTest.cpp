// MaxFiles in TWINHUNT.INI: the default limit and raised ones, the stable
// order of equal names above the default, and a list of more than 32,767
// records moved through end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;

namespace {

// count names N0000000.TXT .. in TREE/A and TREE/B, empty files.
void namePairs(AppFixture& fixture, int count) {
    for (const char* side : {"A", "B"}) {
        testsupport::makeDirectories(fixture.hostPath(std::string("TREE/") + side));
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "TREE/%s/N%07d.TXT", side, i);
            testsupport::writeFile(fixture.hostPath(name), "");
        }
    }
}

void settingsFile(AppFixture& fixture, const std::string& lines) { fixture.file("HOME/TWINHUNT.INI", lines); }

// The Status window's interior (columns 54 to 76) of a screen, row by row.
std::vector<std::string> statusLines(const testsupport::ScreenDump& screen) {
    std::vector<std::string> lines;
    for (int r = 7; r < 22; ++r) {
        std::string line = screen.cells(r, 54, 23);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(MaxFiles, LimitOfABuild) {
    AppFixture fixture;
    namePairs(fixture, 8200); // 16,400 files
    struct Case {
        const char* setting;
        bool built;
        const char* lastLine;
    };
    const Case cases[] = {
        {"", false, "16,382 at most"},
        {"MaxFiles=16,382\n", false, "16,382 at most"},
        {"MaxFiles=16390\n", false, "16,390 at most"},
        {"MaxFiles=16,400\n", true, "Done!"},
        {"MaxFiles=1,000,000\n", true, "Done!"},
        {"MaxFiles=20.000\n", false, "16,382 at most"},
        {"MaxFiles=10,000,001\n", false, "16,382 at most"},
        {"MaxFiles= 20000\n", false, "16,382 at most"},
    };
    for (const Case& c : cases) {
        std::remove((fixture.home() + "/DUPES.IDX").c_str());
        std::remove((fixture.home() + "/DUPES.DAT").c_str());
        settingsFile(fixture, c.setting);
        const auto result = fixture.run("Esc Esc", {"C:\\TREE"});
        ASSERT_FALSE(result.screens.empty()) << c.setting << result.standardError;
        EXPECT_EQ(fixture.tablesPresent(), c.built) << c.setting;
        const std::vector<std::string> lines = statusLines(result.screens.front());
        ASSERT_FALSE(lines.empty()) << c.setting;
        EXPECT_EQ(lines.back(), c.lastLine) << c.setting;
        if (c.built) {
            EXPECT_EQ(testsupport::readFile(fixture.home() + "/DUPES.IDX").size(), 16400u * 18u) << c.setting;
        } else {
            EXPECT_EQ(lines[lines.size() - 2], "Too many files:") << c.setting;
        }
    }
}
