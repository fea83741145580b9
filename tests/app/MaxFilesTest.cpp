// MaxFiles in TWINHUNT.INI: the default limit and raised ones, the stable
// order of equal names above the default, and a list of more than 32,767
// records moved through end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::RunResult;

namespace {

// count names N0000000.TXT .. in TREE/A and TREE/B, empty files.
void namePairs(AppFixture& fixture, int count) {
    for (const char* side : {"A", "B"}) {
        testsupport::makeDirectories(fixture.host(std::string("TREE/") + side));
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "TREE/%s/N%07d.TXT", side, i);
            testsupport::writeFile(fixture.host(name), "");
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
        const char* unusable; // the value the run's first line names, or null
    };
    const Case cases[] = {
        {"", false, "16,382 at most", nullptr},
        {"MaxFiles=16,382\n", false, "16,382 at most", nullptr},
        {"MaxFiles=16390\n", false, "16,390 at most", nullptr},
        {"MaxFiles=16,400\n", true, "Done!", nullptr},
        {"MaxFiles=1,000,000\n", true, "Done!", nullptr},
        {"MaxFiles=20.000\n", false, "16,382 at most", "20.000"},
        {"MaxFiles=10,000,001\n", false, "16,382 at most", "10,000,001"},
        {"MaxFiles= 20000\n", false, "16,382 at most", " 20000"},
        {"MaxFiles=20,0000\n", false, "16,382 at most", "20,0000"},
        {"MaxFiles=200 000\n", false, "16,382 at most", "200 000"},
    };
    const std::string settings = fixture.host("HOME/TWINHUNT.INI");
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
            EXPECT_EQ(result.exitStatus, 5) << c.setting;
            std::string expected;
            if (c.unusable)
                expected = "twinhunt: " + settings + ": MaxFiles=" + c.unusable +
                           " can't be used (a whole number from 16,382 to 10,000,000, commas between thousands); "
                           "16,382 is used instead\n";
            expected += std::string("twinhunt: Too many files: ") + c.lastLine + " (put MaxFiles=1,000,000 in " +
                        settings + "); no tables were written\n";
            EXPECT_EQ(result.standardError, expected) << c.setting;
        }
    }
}

// A value that can't be used is named at every end of a run that read it,
// Esc and the usage text included, and the default is used.
TEST(MaxFiles, UnusableValueIsNamedAtEveryEnd) {
    AppFixture fixture;
    fixture.pairs(1, "SAME", 1);
    fixture.file("HOME/TWINHUNT.INI", "MaxFiles=20,0000\n");
    const std::string notice = "twinhunt: " + fixture.host("HOME/TWINHUNT.INI") +
                               ": MaxFiles=20,0000 can't be used (a whole number from 16,382 to 10,000,000, commas "
                               "between thousands); 16,382 is used instead\n";
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, notice);
    EXPECT_TRUE(fixture.tablesPresent());
    // Started again with nothing to do: the usage text, and the same line.
    std::filesystem::remove(fixture.home() + "/DUPES.IDX");
    result = fixture.run("", {});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, notice);
    // A settings file in the working directory is the one the run read.
    fixture.file("TWINHUNT.INI", "MaxFiles=200 000\n");
    result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.standardError, "twinhunt: " + fixture.host("TWINHUNT.INI") +
                                        ": MaxFiles=200 000 can't be used (a whole number from 16,382 to 10,000,000, "
                                        "commas between thousands); 16,382 is used instead\n");
}

TEST(MaxFiles, EqualNamesKeepScanOrderWhenRaised) {
    // Four files of one name, found in the order of their sizes 1 to 4: the
    // default sort leaves them as 1 3 2 4, the stable one as found.
    AppFixture fixture;
    for (int i = 1; i <= 4; ++i) fixture.file("TREE/D" + std::to_string(i) + "/SAME.TXT", std::string(i, 'x'));
    const std::pair<const char*, const char*> cases[] = {{"", "1324"}, {"MaxFiles=16,383\n", "1234"}};
    for (const auto& [setting, sizes] : cases) {
        settingsFile(fixture, setting);
        std::remove((fixture.home() + "/DUPES.IDX").c_str());
        std::remove((fixture.home() + "/DUPES.DAT").c_str());
        const auto result = fixture.run("Esc", {"C:\\TREE"});
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        std::string shown;
        for (int r = 7; r < 11; ++r) shown += result.screens.front().cells(r, 46, 1);
        EXPECT_EQ(shown, sizes) << setting;
    }
}

namespace {

// The rows of the list (screen rows 7 to 21): the size of each row's file,
// and which row is the current one (its background is light grey).
struct ListView {
    std::vector<long> sizes;
    int current = -1;
};

ListView listView(const testsupport::ScreenDump& screen) {
    ListView view;
    for (int r = 7; r < 22; ++r) {
        const std::string row = screen.cells(r, 3, 44);
        if (row.find_first_not_of(' ') == std::string::npos) break;
        view.sizes.push_back(std::stol(row.substr(row.find_last_of(' ') + 1)));
        if ((screen.attribute(r, 3) >> 4) == 7) view.current = static_cast<int>(view.sizes.size()) - 1;
    }
    return view;
}

long currentRecord(const testsupport::ScreenDump& screen) {
    const ListView view = listView(screen);
    return view.current < 0 ? -1 : view.sizes[static_cast<size_t>(view.current)];
}

uint8_t flagOf(const AppFixture& fixture, long record) {
    return static_cast<uint8_t>(testsupport::readFile(fixture.home() + "/DUPES.IDX")[static_cast<size_t>(record) * 18 + 13]);
}

} // namespace

TEST(MaxFiles, ListOfFortyThousandRecords) {
    // 20,000 names in TREE/A and TREE/B; after the stable sort record r is
    // name r / 2 in A (even r) or B (odd r), and its size is r.
    AppFixture fixture;
    constexpr int Names = 20000;
    constexpr long Records = 2 * Names;
    namePairs(fixture, Names);
    for (int i = 0; i < Names; ++i) {
        char name[32];
        for (int side = 0; side < 2; ++side) {
            std::snprintf(name, sizeof name, "TREE/%s/N%07d.TXT", side == 0 ? "A" : "B", i);
            ASSERT_EQ(truncate(fixture.host(name).c_str(), 2 * i + side), 0);
        }
    }
    settingsFile(fixture, "MaxFiles=100,000\n");
    auto result = fixture.run("Esc", {"C:\\TREE"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_EQ(testsupport::readFile(fixture.home() + "/DUPES.IDX").size(), static_cast<size_t>(Records) * 18);

    // Every screen shows consecutive records; the moves land where the keys
    // say, on both sides of record 32,767.
    struct Move {
        const char* keys;
        long current; // after the last key
    };
    const Move moves[] = {
        {"End", Records - 1},
        {"End Home", 0},
        {"End Up*3", Records - 4},
        {"End PgUp", Records - 16},
        {"End PgUp*482", Records - 1 - 482 * 15},     // 32,769
        {"End PgUp*482 Up*3", 32766},
        {"End PgUp*483 PgDn", 32769},
        {"End PgUp*483 Down*3", 32757},
        {"Home PgDn*2184 Down*9", 32769},
    };
    for (const Move& move : moves) {
        result = fixture.run(std::string(move.keys) + " Esc");
        ASSERT_EQ(result.exitStatus, 0) << move.keys << result.standardError;
        for (const auto& screen : result.screens) {
            const ListView view = listView(screen);
            ASSERT_EQ(view.sizes.size(), 15u) << move.keys << " screen " << screen.number;
            for (size_t i = 1; i < view.sizes.size(); ++i)
                ASSERT_EQ(view.sizes[i], view.sizes[i - 1] + 1) << move.keys << " screen " << screen.number;
        }
        EXPECT_EQ(currentRecord(result.screens[result.screens.size() - 2]), move.current) << move.keys;
    }

    // Space, Del, F7 and F10 past record 32,767 act on that row's file.
    result = fixture.run("End Space Up Del Up*3 Space End Up*9 Space F7 y Up F10 Down F10 Space Esc");
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(flagOf(fixture, Records - 1), 4);  // tagged, then purged
    EXPECT_EQ(flagOf(fixture, Records - 2), 4);  // deleted
    EXPECT_EQ(flagOf(fixture, Records - 5), 4);  // purged
    EXPECT_EQ(flagOf(fixture, Records - 10), 4); // purged
    EXPECT_EQ(flagOf(fixture, Records - 11), 0);
    for (const char* gone : {"TREE/B/N0019999.TXT", "TREE/A/N0019999.TXT", "TREE/B/N0019997.TXT", "TREE/A/N0019995.TXT"})
        EXPECT_FALSE(testsupport::fileExists(fixture.host(gone))) << gone;
    EXPECT_TRUE(testsupport::fileExists(fixture.host("TREE/B/N0019994.TXT")));
    bool differ = false;
    for (const auto& screen : result.screens) differ = differ || screen.contains("Files differ!");
    EXPECT_TRUE(differ);
}
