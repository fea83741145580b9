// How a run ends: the exit status and the one line on standard error of
// every end that is not Esc, and the Linux-style arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/AppFixture.h"
#include "app/RunOutcome.h"
#include "platform/EscapedText.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::RunResult;

namespace {

// TREE/A/SAME0.TXT and TREE/B/SAME0.TXT.
void twoPairs(AppFixture& fixture) { fixture.pairs(1, "SAME", 1); }

bool tempFilesLeft(const AppFixture& fixture) {
    for (const char* name : {"DUPES_IDX.TMP", "DUPES_DAT.TMP"})
        if (std::filesystem::exists(fixture.home() + "/" + name) &&
            !std::filesystem::is_directory(fixture.home() + "/" + name))
            return true;
    return false;
}

} // namespace

TEST(RunEnd, EveryFailureSaysWhyWithItsStatus) {
    struct Case {
        const char* name;
        void (*prepare)(AppFixture&);
        const char* keys;
        bool withTree; // the tree as the argument, else SearchDirectories in TWINHUNT.INI
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"no duplicates", [](AppFixture& f) { f.file("TREE/ONE.TXT"); }, "Enter", true, 4,
         "twinhunt: no duplicates found in C:\\TREE; no tables were written\n"},
        {"setting items that name nothing",
         [](AppFixture& f) {
             f.file("TREE/ONE.TXT");
             f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE /no/such/dir C:\\NOPE\r\n");
         },
         "Enter", false, 4,
         "twinhunt: no duplicates found in C:\\TREE; not found: /no/such/dir, C:\\NOPE; no tables were written\n"},
        {"setting items with control characters",
         [](AppFixture& f) {
             f.file("TREE/ONE.TXT");
             f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE C:\\NO\x1b[2J C:\\X\x7fY\r\n");
         },
         "Enter", false, 4,
         "twinhunt: no duplicates found in C:\\TREE; not found: C:\\\\NO\\x1B[2J, C:\\\\X\\x7FY; no tables were "
         "written\n"},
        {"nothing that names a directory",
         [](AppFixture& f) { f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\NOPE ~/no-such-dir\r\n"); }, "Enter",
         false, 4,
         "twinhunt: no duplicates found: no search directory was found; not found: C:\\NOPE, ~/no-such-dir; "
         "no tables were written\n"},
        {"too many files",
         [](AppFixture& f) {
             for (int i = 0; i < 16383; ++i) f.file("TREE/F" + std::to_string(i), "");
         },
         "", true, 5,
         "twinhunt: Too many files: 16,382 at most (MaxFiles in TWINHUNT.INI raises it); no tables were written\n"},
        {"temporary file in the way",
         [](AppFixture& f) {
             twoPairs(f);
             std::filesystem::create_directory(f.home() + "/DUPES_DAT.TMP");
         },
         "", true, 5, "twinhunt: can't write the temporary files in C:\\HOME\\; no tables were written\n"},
        {"table in the way",
         [](AppFixture& f) {
             twoPairs(f);
             std::filesystem::create_directory(f.home() + "/DUPES.IDX");
         },
         "", true, 5, "twinhunt: can't write the new tables in C:\\HOME\\; no tables were written\n"},
        {"key before any file", [](AppFixture& f) { twoPairs(f); }, "!Esc Enter", true, 6,
         "twinhunt: search stopped by a key; no tables were written\n"},
        {"key after a file",
         [](AppFixture& f) {
             twoPairs(f);
             f.file("TREE/FIRST.TXT");
         },
         "!Esc", true, 6, "twinhunt: search stopped by a key; no tables were written\n"},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        c.prepare(fixture);
        std::vector<std::string> arguments;
        if (c.withTree) arguments.push_back(fixture.host("TREE"));
        const RunResult result = fixture.run(c.keys, arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.name << ": " << result.standardError;
        EXPECT_EQ(result.standardError, c.line) << c.name;
        EXPECT_FALSE(fixture.tablesPresent()) << c.name;
        EXPECT_FALSE(tempFilesLeft(fixture)) << c.name;
        // The line comes once the program's last screen is over.
        ASSERT_FALSE(result.screens.empty()) << c.name;
        EXPECT_TRUE(result.lastScreen().last) << c.name;
    }
}

TEST(RunEnd, FailedRebuildKeepsTheOldTablesAndSaysSo) {
    struct Case {
        const char* name;
        void (*prepare)(AppFixture&);
        const char* keys;
        bool withTree; // the tree as the argument: the rebuild question comes first
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"temporary file in the way",
         [](AppFixture& f) { std::filesystem::create_directory(f.home() + "/DUPES_IDX.TMP"); }, "F9", false, 5,
         "twinhunt: can't write the temporary files in C:\\HOME\\; the old tables are kept\n"},
        {"key after a file", [](AppFixture& f) { f.file("TREE/FIRST.TXT"); }, "F9 !Esc", false, 6,
         "twinhunt: search stopped by a key; the old tables are kept\n"},
        // Yes to the question at start-up: a build that fails ends the run as F9's
        // does, rather than showing the tables of an earlier search.
        {"temporary file in the way, at the question",
         [](AppFixture& f) { std::filesystem::create_directory(f.home() + "/DUPES_IDX.TMP"); }, "y", true, 5,
         "twinhunt: can't write the temporary files in C:\\HOME\\; the old tables are kept\n"},
        {"key after a file, at the question", [](AppFixture& f) { f.file("TREE/FIRST.TXT"); }, "Y !Esc", true, 6,
         "twinhunt: search stopped by a key; the old tables are kept\n"},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        twoPairs(fixture);
        fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\r\n");
        ASSERT_EQ(fixture.run("Esc").exitStatus, 0) << c.name;
        const std::string index = testsupport::readFile(fixture.home() + "/DUPES.IDX");
        c.prepare(fixture);
        std::vector<std::string> arguments;
        if (c.withTree) arguments.push_back(fixture.host("TREE"));
        const RunResult result = fixture.run(c.keys, arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        EXPECT_EQ(result.standardError, c.line) << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/DUPES.IDX"), index) << c.name;
    }
}

TEST(RunEnd, EndsThatSayNothing) {
    AppFixture fixture;
    twoPairs(fixture);
    // Esc from the list; the usage text; a rebuild that finds nothing goes on.
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    result = fixture.run("", {"/?"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    // A key before any file of F9 finds nothing: the old tables stay shown, as specified.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\r\n");
    result = fixture.run("F9 !Esc Enter Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(fixture.tablesPresent());
}

TEST(RunEnd, LinuxStyleArguments) {
    AppFixture fixture;
    twoPairs(fixture);
    RunResult result = fixture.run("", {"--version"}, {{"TWINHUNT_ADAPTER", "bogus"}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, "TwinHunt v1.1\n");
    EXPECT_TRUE(result.screens.empty());

    // An unknown option, or a host path that names nothing, no directory, or
    // lies outside every drive, stops the run before anything is drawn or written.
    testsupport::TempDir outside;
    fixture.file("TREE/A/FILE.TXT", "a file");
    ASSERT_EQ(mkfifo(fixture.host("TREE/pipe").c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {fixture.host("NO/SUCH/DIR"), ": names no file or directory"},
        {"./no/such", ": names no file or directory"},
        {outside.path(), ": lies on no drive of TWINHUNT_DRIVES"},
        {fixture.host("TREE/bad\nname"), ": names no file or directory"},
        {fixture.host("TREE/A/FILE.TXT"), ": is not a directory"},
        {"./TREE/pipe", ": is not a directory"},
        {"/dev/null", ": is not a directory"},
        {"--foo", ": unknown option (see twinhunt --help)"},
        {"--helpful", ": unknown option (see twinhunt --help)"},
        {"--version=2", ": unknown option (see twinhunt --help)"},
        {"--list=csv", ": unknown option (see twinhunt --help)"},
        {"--\x1b[2J", ": unknown option (see twinhunt --help)"},
    };
    for (const auto& [argument, problem] : wrong) {
        result = fixture.run("Esc", {fixture.host("TREE"), argument});
        EXPECT_EQ(result.exitStatus, 2) << argument;
        EXPECT_EQ(result.standardError,
                  "twinhunt: " + std::string(platform::escapeControls(argument)) + problem + "\n");
        EXPECT_TRUE(result.screens.empty()) << argument;
        EXPECT_FALSE(fixture.tablesPresent()) << argument;
    }
    // An unknown option wins over the others, whatever its place.
    result = fixture.run("Esc", {"--version", "--foo", "--help"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "twinhunt: --foo: unknown option (see twinhunt --help)\n");
}

TEST(RunEnd, DoubleDashEndsTheOptions) {
    // Directories whose names look like options and switches: after "--"
    // each is searched as the directory it names.
    AppFixture fixture;
    for (const char* name : {"--foo", "-h", "/H", "--help"}) {
        SCOPED_TRACE(name);
        const std::string directory = std::string(name) == "/H" ? "slash" : name;
        fixture.file(directory + "/SAME.TXT", "one");
        fixture.file("OTHER/SAME.TXT", "two");
        const std::string argument = std::string(name) == "/H" ? "./slash" : name;
        RunResult result = fixture.run("Esc", {"--", argument, "./OTHER"});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        ASSERT_FALSE(result.screens.empty());
        EXPECT_TRUE(result.lastScreen().contains("SAME.TXT"));
        EXPECT_TRUE(fixture.tablesPresent());
        std::filesystem::remove_all(fixture.host(directory));
        std::filesystem::remove(fixture.home() + "/DUPES.IDX");
        std::filesystem::remove(fixture.home() + "/DUPES.DAT");
    }
    // After "--" an argument names a directory or nothing: never a switch.
    RunResult result = fixture.run("Esc", {"--", "-?"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError, "twinhunt: -?: names no file or directory\n");
    result = fixture.run("Esc", {"--", "--version"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, "");
    // Before it, DOS forms keep their meaning: -H is a directory DOS doesn't find.
    result = fixture.run("Enter", {"-H"});
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_NE(result.standardError.find("not found: -H"), std::string::npos) << result.standardError;
}

TEST(RunEnd, SettingsMessagesQuoteTheValueOnOneLine) {
    AppFixture fixture;
    const RunResult result = fixture.run("Esc", {}, {{"TWINHUNT_TRASH", "on\nx\t\x1b[2J\\"}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError, "twinhunt: TWINHUNT_TRASH: 'on\\nx\\t\\x1B[2J\\\\' is neither on nor off\n");
}

TEST(RunEnd, NoTerminalStopsBeforeAnythingIsWritten) {
    AppFixture fixture;
    twoPairs(fixture);
    testsupport::RunOptions options;
    options.headless = false; // standard input is /dev/null
    options.arguments = {fixture.host("TREE")};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    options.environment["TERM"] = "xterm";
    const RunResult result = testsupport::runTwinHunt(options);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1) << result.standardError;
    EXPECT_TRUE(std::filesystem::is_empty(fixture.home()));
    // What needs no terminal still works.
    options.arguments = {"--help"};
    EXPECT_EQ(testsupport::runTwinHunt(options).exitStatus, 0);
}

TEST(RunOutcomeLine, StatusAndLineOfEachEnd) {
    using End = RunOutcome::End;
    struct Case {
        End end;
        BuildOutcome build;
        bool tablesKept;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {End::Esc, BuildOutcome::Built, true, 0, ""},
        {End::Usage, BuildOutcome::Built, false, 0, ""},
        {End::NoTerminal, BuildOutcome::Built, false, 1, "twinhunt: TERM=dumb can't show a full screen\n"},
        {End::BuildEnded, BuildOutcome::NoDuplicates, false, 4,
         "twinhunt: no duplicates found in C:\\A, C:\\B; not found: /x, C:\\Y; no tables were written\n"},
        {End::BuildEnded, BuildOutcome::Stopped, true, 6, "twinhunt: search stopped by a key; the old tables are kept\n"},
        {End::BuildEnded, BuildOutcome::TooManyFiles, true, 5,
         "twinhunt: Too many files: 1,234,567 at most (MaxFiles in TWINHUNT.INI raises it); the old tables are kept\n"},
        {End::BuildEnded, BuildOutcome::CantWriteTempFiles, false, 5,
         "twinhunt: can't write the temporary files in C:\\HOME\\; not found: /x, C:\\Y; no tables were written\n"},
        {End::BuildEnded, BuildOutcome::LockHeld, true, 5,
         "twinhunt: can't create the temporary files: another build is running in C:\\HOME\\; the old tables are "
         "kept\n"},
        {End::BuildEnded, BuildOutcome::CantWriteTables, true, 5,
         "twinhunt: can't write the new tables in C:\\HOME\\; the old tables are kept\n"},
        {End::BuildEnded, BuildOutcome::OutOfMemory, true, 5,
         "twinhunt: not enough memory to sort the files found; the old tables are kept\n"},
    };
    for (const Case& c : cases) {
        RunOutcome outcome;
        outcome.end = c.end;
        outcome.build = c.build;
        outcome.tablesKept = c.tablesKept;
        outcome.searched = {"C:\\A", "C:\\B"};
        outcome.missing = {"/x", "C:\\Y"};
        outcome.fileLimit = 1234567;
        outcome.programDirectory = "C:\\HOME\\";
        outcome.terminalProblem = "TERM=dumb can't show a full screen";
        EXPECT_EQ(exitStatusOf(outcome), c.status) << c.line;
        EXPECT_EQ(endLineOf(outcome), c.line);
    }
}
