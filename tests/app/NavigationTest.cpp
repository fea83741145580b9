// Moving through a 100-record table end to end: which records the 15 lines
// show and which one is current, after each key sequence.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::RunResult;

namespace {

// 50 names in A and B: records 2k and 2k+1 are both F<k>.TXT, so the names
// of 15 consecutive lines tell the first record shown.
void hundredRecords(AppFixture& fixture) {
    fixture.pairs(50, "F", 3);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    fixture.run("Esc");
}

std::string nameOfRecord(int record) {
    char name[32];
    std::snprintf(name, sizeof name, "F%03d.TXT", record / 2);
    return name;
}

} // namespace

TEST(Navigation, ViewsOfAHundredRecordTable) {
    AppFixture fixture;
    hundredRecords(fixture);
    struct Case {
        const char* keys;
        int viewTop;
        int currentLine;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"Up Home PgUp", 0, 0},
        {"Down*29", 15, 14},
        {"Down*30", 16, 14},
        {"PgDn", 15, 0},
        {"PgDn PgDn", 30, 0},
        {"PgDn PgDn PgDn", 45, 0},
        {"PgDn PgDn PgDn Up PgDn", 60, 0},
        {"End", 85, 14},
        {"Down End PgUp", 70, 14},
        {"End PgUp PgUp", 55, 14},
        {"End Down PgDn", 85, 14},
        {"Down*40 Home", 0, 0},
        {"End Up*20", 79, 0},
    };
    for (const Case& c : cases) {
        RunResult result = fixture.run(std::string(c.keys) + " Esc");
        ASSERT_EQ(result.exitStatus, 0) << c.keys << ": " << result.standardError;
        const auto& screen = result.screens.at(result.screens.size() - 2);
        for (int line = 0; line < 15; ++line) {
            EXPECT_EQ(screen.cells(7 + line, 3, 8), nameOfRecord(c.viewTop + line)) << c.keys << " line " << line;
            EXPECT_EQ(screen.attribute(7 + line, 3), line == c.currentLine ? 0x7F : 0x1F) << c.keys << " line " << line;
        }
    }
}

TEST(Navigation, ATableOfFiveRecordsLeavesTheOtherLinesBlank) {
    AppFixture fixture;
    for (const char* dir : {"A", "B", "C", "D", "E"}) fixture.file(std::string("TREE/") + dir + "/ONE.TXT");
    fixture.run("Esc", {fixture.host("TREE")});
    for (const char* keys : {"Down*9", "End", "PgDn"}) {
        RunResult result = fixture.run(std::string(keys) + " Esc");
        const auto& screen = result.screens.at(result.screens.size() - 2);
        EXPECT_EQ(screen.attribute(11, 3), 0x7F) << keys;
        for (int row = 12; row < 22; ++row) EXPECT_EQ(screen.cells(row, 3, 44), std::string(44, ' ')) << keys;
    }
}
