// Start-up decisions of the whole program: usage, help switches, nothing to
// do, and what it does with tables, arguments and the settings file.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Compared byte for byte with standard output, so the blanks that pad the first line and the
// newline at the end both count. The doubled backslashes print as single ones.
const std::string expectedUsage =
    "TwinHunt v1.1                 Duplicate File Finder                             \n"
    "Finds and displays all the duplicate files on one or more hard disks.\n"
    "\n"
    "Usage: TWINHUNT <drive\\dir> [drive\\dir]\n"
    "   ex: twinhunt c:\\ d:\\\n"
    "   ex: twinhunt c:\\dos d:\\newdos e:\\olddos\n"
    "\n"
    "You can limit the duplicate file search to specific directories by\n"
    "specifying them.\n"
    "\n"
    "Other settings can be controlled via TWINHUNT.INI\n";

// Leaves a finished build in the home directory. The two files count as duplicates by name alone,
// as their contents differ, and Esc leaves the list that follows the build.
void makeTables(AppFixture& fixture) {
    fixture.file("TREE/A/SAME.TXT", "one");
    fixture.file("TREE/B/SAME.TXT", "two");
    auto build = fixture.run("Esc", {fixture.host("TREE")});
    // A fatal assertion needs a function that returns void. It ends this helper, not the test that
    // called it.
    ASSERT_TRUE(fixture.tablesPresent()) << build.standardError;
}

} // namespace

TEST(Startup, HelpSwitchAnywhereShowsUsageAndExitsZero) {
    AppFixture fixture;
    // With tables present, a run without arguments would open the list, so the usage text seen
    // below can come only from the switch.
    makeTables(fixture);
    // The switch is found after another argument too, and by its first two characters: "-?extra"
    // and "/?/h" style endings do not hide it.
    const std::vector<std::vector<std::string>> commandLines = {
        {"/?"}, {"-?"}, {"C:\\", "/?"}, {"-?extra", "C:\\"}, {"/?/h"}};
    for (const auto& arguments : commandLines) {
        auto result = fixture.run("", arguments);
        EXPECT_EQ(result.exitStatus, 0) << arguments[0];
        EXPECT_EQ(result.standardOutput, expectedUsage) << arguments[0];
    }
}

TEST(Startup, LinuxHelpAddsKeysPlacesAndVariables) {
    AppFixture fixture;
    makeTables(fixture);
    // Read from the current directory (the drive's root here) first, else beside the tables.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\r\n");
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        auto result = fixture.run("", {help, fixture.host("TREE")});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "");
        const std::string& out = result.standardOutput;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the usage text comes first. It is an ASSERT because the substr below relies on that
        // length.
        ASSERT_EQ(out.rfind(expectedUsage, 0), 0u) << out;
        const std::string more = out.substr(expectedUsage.size());
        // The parts are spelt as std::string because a braced list in a range-for needs one type
        // throughout. Those that begin with a newline and two blanks must stand at the start of a
        // line of the help.
        for (const std::string& part : {
                 std::string("\n  F8 "), std::string("\n  /  "), std::string("F3"), std::string("\n  F9 "),
                 std::string("\n  F10 "), std::string("\n  Space "), std::string("\n  Del "), std::string("Ctrl+Enter"),
                 "\n  " + fixture.drive() + "/TWINHUNT.INI (not there)\n",
                 "\n  " + fixture.home() + "/TWINHUNT.INI (read)\n",
                 "Files of the program, in " + fixture.home() + "\n", std::string("DUPES.IDX, DUPES.DAT"),
                 std::string("DUPES.LOG"), std::string("TWINHUNT_DRIVES"), std::string("TWINHUNT_HOME"),
                 std::string("TWINHUNT_ADAPTER"), std::string("TWINHUNT_ROWS"), std::string("TWINHUNT_TRASH"),
                 std::string("TWINHUNT_READAHEAD"), std::string("TWINHUNT_KEYS"), std::string("TWINHUNT_SCREEN"),
                 std::string("--version"), std::string("man twinhunt\n")})
            EXPECT_NE(more.find(part), std::string::npos) << part << "\n" << more;
        // Nothing else happens: no build, the tables as they were.
        EXPECT_TRUE(fixture.tablesPresent());
    }
    // A settings file in the current directory is the one read.
    fixture.file("TWINHUNT.INI", "LongNames=On\r\n");
    // Both settings files exist from here on, so the help has to say which of them is read and
    // which is passed over.
    const std::string more = fixture.run("", {"--help"}).standardOutput;
    EXPECT_NE(more.find("\n  " + fixture.drive() + "/TWINHUNT.INI (read)\n"), std::string::npos) << more;
    EXPECT_NE(more.find("\n  " + fixture.home() + "/TWINHUNT.INI (not read: the one above is)\n"), std::string::npos)
        << more;
    // /? stays the usage text alone, with or without --help beside it.
    EXPECT_EQ(fixture.run("", {"/?"}).standardOutput, expectedUsage);
    EXPECT_EQ(fixture.run("", {"--help", "/?"}).standardOutput, expectedUsage);
}

TEST(Startup, BannerIsEightyCharacters) {
    AppFixture fixture;
    auto result = fixture.run("", {"/?"});
    // Cut before the newline, so the 80 counts the padding blanks but not the line end.
    std::string firstLine = result.standardOutput.substr(0, result.standardOutput.find('\n'));
    EXPECT_EQ(firstLine.size(), 80u);
    EXPECT_EQ(firstLine.rfind("TwinHunt v1.1", 0), 0u);
}

TEST(Startup, NothingToDoShowsUsage) {
    AppFixture fixture;
    // No arguments, no tables and no settings file: none of the three gives the program anything
    // to show or search.
    auto result = fixture.run("");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, expectedUsage);

    // An empty SearchDirectories value is still nothing to do.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=\r\nViewer=LESS\r\n");
    result = fixture.run("");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, expectedUsage);
}

TEST(Startup, OnlyOneTableCountsAsMissing) {
    for (const char* present : {"DUPES.IDX", "DUPES.DAT"}) {
        // A new fixture for each name, or the second round would find both tables in place.
        AppFixture fixture;
        fixture.file(std::string("HOME/") + present, std::string(18, 'A'));
        auto result = fixture.run("");
        EXPECT_EQ(result.exitStatus, 0) << present;
        EXPECT_EQ(result.standardOutput, expectedUsage) << present;
    }
}

TEST(Startup, SwitchesThatAreNotHelpAreSearchDirectories) {
    // /H, -H and a lone question mark are arguments: the program starts and
    // searches them; nothing is found there.
    for (const char* argument : {"/H", "-H", "?"}) {
        AppFixture fixture;
        // Enter answers the message that nothing was found; without a key the run would end for
        // want of one, with another status.
        auto result = fixture.run("Enter", {argument});
        // Status 4 is the end of a search without duplicates, which tells this run from the usage
        // text and its status 0.
        EXPECT_EQ(result.exitStatus, 4) << argument;
        EXPECT_TRUE(result.standardOutput.empty()) << argument;
        EXPECT_NE(result.standardError.find(std::string("not found: ") + argument), std::string::npos)
            << result.standardError;
        // Checked with ASSERT since front() on an empty vector is undefined.
        ASSERT_FALSE(result.screens.empty()) << argument;
        EXPECT_TRUE(result.screens.front().contains("No duplicates found")) << argument;
        EXPECT_FALSE(fixture.tablesPresent());
    }
}

TEST(Startup, SearchDirectoriesSettingBuildsAtOnce) {
    AppFixture fixture;
    fixture.file("TREE/A/SAME.TXT", "one");
    fixture.file("TREE/B/SAME.TXT", "two");
    // The key in small letters, the section heading above it and the bare line feeds must not keep
    // the setting from being found.
    fixture.file("HOME/TWINHUNT.INI", "[Paths]\nsearchdirectories=C:\\TREE\n");
    auto result = fixture.run("Esc");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(fixture.tablesPresent());
    ASSERT_FALSE(result.screens.empty());
    EXPECT_TRUE(result.screens.front().contains("SAME.TXT"));
}

TEST(Startup, SearchDirectoriesTakeHostPaths) {
    // An absolute host path, one from the home directory and a DOS path:
    // each of the three trees holds one of the three files of one name.
    AppFixture fixture;
    fixture.file("SRV/A/SAME.TXT", "one");
    fixture.file("USER/B/SAME.TXT", "two");
    fixture.file("DOS/SAME.TXT", "three");
    // Three directories in one value, parted by blanks. The tilde stands for HOME, which the run
    // below sets to USER, so ~/B is the directory USER/B made above.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=" + fixture.host("SRV/A") + " ~/B C:\\DOS\r\n");
    const auto result = fixture.run("Esc", {}, {{"HOME", fixture.host("USER")}});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_FALSE(result.screens.empty());
    // The first three rows of the list are 7 to 9, and the name takes eight cells from column 3. A
    // path that was not understood would leave one of the rows without it.
    for (int row = 7; row < 10; ++row) EXPECT_EQ(result.screens.front().cells(row, 3, 8), "SAME.TXT") << row;
}

TEST(Startup, SettingsFileInWorkingDirectoryWins) {
    AppFixture fixture;
    fixture.file("TREE/A/SAME.TXT", "one");
    fixture.file("TREE/B/SAME.TXT", "two");
    // Names a directory that does not exist, so if this file were the one read, no tables would be
    // written and the check below would fail.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\NOWHERE\n");
    fixture.file("TWINHUNT.INI", "SearchDirectories=C:\\TREE\n"); // the working directory is the drive's root
    auto result = fixture.run("Esc");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(fixture.tablesPresent());
}

TEST(Startup, TablesAndNoArgumentsGoStraightToTheList) {
    AppFixture fixture;
    makeTables(fixture);
    // Kept to show that the run leaves the index alone, byte for byte.
    std::string index = readFile(fixture.home() + "/DUPES.IDX");
    // The setting would start a search if the tables did not come first. A build from C:\NOWHERE
    // could not show SAME.TXT.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\NOWHERE\n");
    auto result = fixture.run("Esc");
    EXPECT_EQ(result.exitStatus, 0);
    ASSERT_EQ(result.screens.size(), 2u); // the list waiting for Esc, then the end
    EXPECT_TRUE(result.screens[0].contains("SAME.TXT"));
    EXPECT_FALSE(result.screens[0].contains("Finding Duplicates..."));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
}

TEST(Startup, MalformedPlatformSettingStopsWithStatusTwo) {
    AppFixture fixture;
    // The tables are there so that each run would reach the list but for its one bad value.
    makeTables(fixture);
    // One value of each variable that is refused: an unknown adapter, an unsupported row count, a
    // drive on a relative path, and a key list whose second name is unknown although its first is
    // good.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"TWINHUNT_ADAPTER", "hercules"},
        {"TWINHUNT_ROWS", "51"},
        {"TWINHUNT_DRIVES", "C=relative/dir"},
        {"TWINHUNT_KEYS", "Esc NoSuchKey"},
    };
    for (const auto& [name, value] : cases) {
        auto result = fixture.run("Esc", {}, {{name, value}});
        EXPECT_EQ(result.exitStatus, 2) << name;
        EXPECT_NE(result.standardError.find(name), std::string::npos) << result.standardError;
        // One newline means one line of message, and the line above has checked that it names the
        // variable.
        EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1) << name;
        // No screen was recorded, so the program stopped before it drew anything.
        EXPECT_TRUE(result.screens.empty()) << name;
    }
}

TEST(Startup, RunningOutOfKeysEndsWithStatusThree) {
    AppFixture fixture;
    makeTables(fixture);
    // Down moves in the list but does not leave it, so the program asks for another key and there
    // is none.
    auto result = fixture.run("Down");
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_FALSE(result.standardError.empty());
    EXPECT_TRUE(fixture.tablesPresent());
}
