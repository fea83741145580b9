// LongNames: the Path window shows the host path of the current row's file;
// everything else stays in DOS form.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <iterator>
#include <set>
#include <vector>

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

TEST(LongNames, RowsShowRealNamesTheTablesStayInDosForm) {
    AppFixture fixture;
    reportPairWithLongNames(fixture);
    // The cursor leaves the first row and comes back after its file went.
    const RunResult result = fixture.run("Del Down Up Esc");
    ASSERT_EQ(result.screens.size(), 5u) << result.standardError;
    const ScreenDump& first = result.screens[0];
    EXPECT_EQ(first.cells(7, 3, 12), "Report 2024»");
    EXPECT_EQ(first.cells(8, 3, 12), "Report 2024»");
    EXPECT_TRUE(pathShown(first).ends_with("/Report 2024.txt")) << pathShown(first);
    const std::string directory = pathShown(first).ends_with("/A/Report 2024.txt") ? "C:\\TREE\\A\\" : "C:\\TREE\\B\\";
    // A row whose file is gone shows its DOS directory, from the moment it went.
    EXPECT_EQ(pathShown(result.screens[1]), directory);
    EXPECT_EQ(pathShown(result.screens[3]), directory);
    // The tables hold DOS paths whatever the setting.
    const std::string data = testsupport::readFile(fixture.home() + "/DUPES.DAT");
    EXPECT_NE(data.find("C:\\TREE\\A\\"), std::string::npos);
    EXPECT_EQ(data.find("Report"), std::string::npos);
    EXPECT_NE(testsupport::readFile(fixture.home() + "/DUPES.IDX").find("R~ANFPQ1.TXT"), std::string::npos);
}

// A real name in the 12 columns of the name: as it is up to 12 characters,
// longer ones cut with "»" last, '?' for a character without a glyph; the
// date, time and size stay in their columns. Tables without DUPES.LFN, and
// LongNames off, show 8.3 names.
TEST(LongNames, RowsShowRealNamesCutToTwelveColumns) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"a", "a           "},
        {"abcdefgh.txt", "abcdefgh.txt"},
        {"abcdefghi.txt", "abcdefghi.t»"},
        {std::string(196, 'n') + ".txt", std::string(11, 'n') + "»"},
        {"日本.txt", "??.txt      "},
        {"Ünïcödé.tx", "Ünïcödé.tx  "},
    };
    AppFixture fixture;
    for (const Case& c : cases) {
        fixture.file("TREE/A/" + c.name, "1");
        fixture.file("TREE/B/" + c.name, "22");
    }
    auto rows = [&](const std::string& settings) {
        fixture.file("HOME/TWINHUNT.INI", settings + "SearchDirectories=C:\\TREE\r\n");
        const RunResult result = fixture.run("Esc");
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        std::vector<std::string> shown;
        for (size_t r = 0; r < 2 * std::size(cases) && !result.screens.empty(); ++r)
            shown.push_back(result.screens[0].cells(7 + static_cast<int>(r), 3, 44));
        return shown;
    };
    fixture.run("Esc", {fixture.host("TREE")});
    const std::vector<std::string> shortNames = rows("");
    const std::vector<std::string> realNames = rows("LongNames=On\r\n");
    ASSERT_EQ(realNames.size(), 2 * std::size(cases));
    std::multiset<std::string> names;
    for (size_t r = 0; r < realNames.size(); ++r) {
        // The same row, its name column aside.
        EXPECT_EQ(realNames[r].substr(realNames[r].size() - 32), shortNames[r].substr(shortNames[r].size() - 32));
        names.insert(realNames[r].substr(0, realNames[r].size() - 32));
    }
    std::multiset<std::string> expected;
    for (const Case& c : cases) expected.insert({c.shown, c.shown});
    EXPECT_EQ(names, expected);
    // Without DUPES.LFN (tables of an earlier version) the 8.3 names show.
    std::filesystem::remove(fixture.home() + "/DUPES.LFN");
    EXPECT_EQ(rows("LongNames=On\r\n"), shortNames);
}

// Find, F3 and W match the real names as well as the 8.3 names, with
// LongNames on.
TEST(LongNames, FindAndTagByPatternMatchRealNames) {
    AppFixture fixture;
    fixture.pairs(2, "AAA", 1);
    fixture.file("TREE/A/changelog.Debian.gz", "1");
    fixture.file("TREE/B/changelog.Debian.gz", "2");
    fixture.run("Esc", {fixture.host("TREE")});
    const char* find = "/ c h a n g e l o g Enter F3 Esc";
    for (const bool on : {false, true}) {
        fixture.file("HOME/TWINHUNT.INI", on ? "LongNames=On\r\n" : "");
        const RunResult result = fixture.run(find);
        ASSERT_GE(result.screens.size(), 12u) << on;
        const ScreenDump& found = result.screens[11];
        EXPECT_EQ(found.contains("Not found"), !on) << on;
        if (on) {
            // Rows: AAA0, AAA0, AAA1, AAA1, then the two changelogs.
            EXPECT_EQ(found.attribute(11, 3), 0x7F);
            EXPECT_EQ(found.cells(11, 3, 12), "changelog.D»");
            EXPECT_EQ(result.screens[12].attribute(12, 3), 0x7F);
        }
    }
    const RunResult tagged = fixture.run("F8 w c h a n * . g z Enter Esc");
    EXPECT_EQ(tagged.exitStatus, 0) << tagged.standardError;
    const std::string index = testsupport::readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_EQ(index.size(), 6u * 18u);
    std::vector<int> flags;
    for (size_t r = 0; r < 6; ++r) flags.push_back(index[r * 18 + 13]);
    EXPECT_EQ(flags, (std::vector<int>{0, 0, 0, 0, 2, 2}));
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

// The boxes name the file the user knows: its host path with LongNames on,
// and a path too long for the box keeps its end after "...".
TEST(LongNames, BoxesNameHostPathsAndKeepTheirEnd) {
    const std::string deep = "A folder with a long name/and another one below it";
    for (const bool on : {false, true}) {
        AppFixture fixture;
        fixture.file("TREE/" + deep + "/Report 2024.txt", "1");
        fixture.file("TREE/B/Report 2024.txt", "2");
        ASSERT_EQ(chmod(fixture.host("TREE/" + deep + "/Report 2024.txt").c_str(), 0444), 0);
        fixture.file("HOME/TWINHUNT.INI", std::string(on ? "LongNames=On\r\n" : "") + "SearchDirectories=C:\\TREE\r\n");
        // The read-only copy is the first row (A~ before B).
        const RunResult result = fixture.run("Space F7 Enter Esc");
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        bool boxed = false;
        for (const ScreenDump& screen : result.screens) {
            if (!screen.contains("Unable to Delete File:")) continue;
            boxed = true;
            std::string message = screen.cells(12, 11, 58);
            while (!message.empty() && message.back() == ' ') message.pop_back();
            while (!message.empty() && message.front() == ' ') message.erase(0, 1);
            if (on) {
                const std::string host = fixture.host("TREE/" + deep + "/Report 2024.txt");
                ASSERT_GT(host.size(), 58u);
                EXPECT_EQ(message, "..." + host.substr(host.size() - 55)) << message;
            } else {
                EXPECT_TRUE(message.starts_with("C:\\TREE\\") && message.ends_with(".TXT")) << message;
            }
        }
        EXPECT_TRUE(boxed) << on;
    }
}
