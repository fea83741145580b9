// LongNames: the Path window shows the host path of the current row's file;
// everything else stays in DOS form.
#include <gtest/gtest.h>

#include <set>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::RunResult;
using testsupport::ScreenDump;

namespace {

// The inside of the Path window, without the blanks after the text.
std::string pathShown(const ScreenDump& screen) {
    std::string text = screen.cells(3, 3, 74);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The Path window of the list's first two rows (the cursor on each in turn).
std::set<std::string> pathsOfTwoRows(AppFixture& fixture, const std::string& settings) {
    fixture.file("HOME/TWINHUNT.INI", settings + "SearchDirectories=C:\\TREE\r\n");
    const RunResult result = fixture.run("Down Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    if (result.screens.size() < 2) return {};
    return {pathShown(result.screens[0]), pathShown(result.screens[1])};
}

// A pair of long-named files, and LongNames on.
void reportPairWithLongNames(AppFixture& fixture) {
    fixture.file("TREE/A/Report 2024.txt", "1");
    fixture.file("TREE/B/Report 2024.txt", "2");
    fixture.file("HOME/TWINHUNT.INI", "LongNames=On\r\nSearchDirectories=C:\\TREE\r\n");
}

} // namespace

TEST(LongNames, PathWindowShowsTheHostPathOfEachRow) {
    const std::string longDirectory = "A directory with a name long enough to need cutting";
    struct Case {
        const char* name;
        std::string first, second; // below TREE/, one duplicate pair
        std::string firstShown, secondShown; // below the drive; "..." + end when cut
    };
    const Case cases[] = {
        {"blanks and case", "Photos 2024/Report 2024.txt", "Backup/report 2024.TXT", "", ""},
        // Ü and é have glyphs of code page 437; the two CJK characters do not.
        {"code page glyphs", "Ä/Über café.txt", "B/Über café.txt", "", ""},
        {"no glyph", "A/日本.txt", "B/日本.txt", "/TREE/A/??.txt", "/TREE/B/??.txt"},
        {"cut at the start", longDirectory + "/" + longDirectory + "/notes.txt", "B/notes.txt", "...", ""},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        fixture.file("TREE/" + c.first, "1");
        fixture.file("TREE/" + c.second, "2");
        const std::set<std::string> shown = pathsOfTwoRows(fixture, "LongNames=on\r\n");
        auto expected = [&](const std::string& relative, const std::string& given) {
            if (given.empty()) return fixture.host("TREE/" + relative);
            if (given == "...") {
                const std::string whole = fixture.host("TREE/" + relative);
                return "..." + whole.substr(whole.size() - 71);
            }
            return fixture.drive() + given;
        };
        EXPECT_EQ(shown, (std::set<std::string>{expected(c.first, c.firstShown), expected(c.second, c.secondShown)}))
            << c.name;
    }
}

TEST(LongNames, OffShowsTheDosDirectory) {
    for (const char* settings : {"", "LongNames=Off\r\n", "LongNames=OFF\r\n", "LongNames=yes\r\n"}) {
        AppFixture fixture;
        fixture.file("TREE/A/Report 2024.txt", "1");
        fixture.file("TREE/B/Report 2024.txt", "2");
        EXPECT_EQ(pathsOfTwoRows(fixture, settings), (std::set<std::string>{"C:\\TREE\\A\\", "C:\\TREE\\B\\"}))
            << settings;
    }
}

TEST(LongNames, OnlyThePathWindowChanges) {
    AppFixture fixture;
    reportPairWithLongNames(fixture);
    // The cursor leaves the first row and comes back after its file went.
    const RunResult result = fixture.run("Del Down Up Esc");
    ASSERT_EQ(result.screens.size(), 5u) << result.standardError;
    const ScreenDump& first = result.screens[0];
    EXPECT_EQ(first.cells(7, 3, 12), "R~ANFPQ1.TXT");
    EXPECT_EQ(first.cells(8, 3, 12), "R~ANFPQ1.TXT");
    EXPECT_TRUE(pathShown(first).ends_with("/Report 2024.txt")) << pathShown(first);
    const std::string directory = pathShown(first).ends_with("/A/Report 2024.txt") ? "C:\\TREE\\A\\" : "C:\\TREE\\B\\";
    // A row whose file is gone shows its DOS directory, from the moment it went.
    EXPECT_EQ(pathShown(result.screens[1]), directory);
    EXPECT_EQ(pathShown(result.screens[3]), directory);
    // The tables hold DOS paths whatever the setting.
    const std::string data = testsupport::readFile(fixture.home() + "/DUPES.DAT");
    EXPECT_NE(data.find("C:\\TREE\\A\\"), std::string::npos);
    EXPECT_EQ(data.find("Report"), std::string::npos);
}

TEST(LongNames, APurgedCurrentRowShowsItsDosDirectoryAtOnce) {
    AppFixture fixture;
    reportPairWithLongNames(fixture);
    const RunResult result = fixture.run("Space F7 Esc");
    ASSERT_EQ(result.screens.size(), 4u) << result.standardError;
    const std::string before = pathShown(result.screens[1]);
    ASSERT_TRUE(before.ends_with("/Report 2024.txt")) << before;
    EXPECT_EQ(pathShown(result.screens[2]), before.ends_with("/A/Report 2024.txt") ? "C:\\TREE\\A\\" : "C:\\TREE\\B\\");
}
