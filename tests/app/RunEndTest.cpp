// How a run ends: the exit status and the one line on standard error of
// every end that is not Esc, and the Linux-style arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/AppFixture.h"
#include "app/PassedOverSummary.h"
#include "app/RunOutcome.h"
#include "platform/EscapedText.h"
#include "support/TestSupport.h"

using namespace builder;

using namespace app;

using namespace list;

using namespace tables;

using apptest::AppFixture;
using testsupport::fileExists;
using testsupport::RunResult;

namespace {

// TREE/A/SAME0.TXT and TREE/B/SAME0.TXT.
void twoPairs(AppFixture& fixture) { fixture.pairs(1, "SAME", 1); }

// A directory under one of these names doesn't count: some cases put one there to make the build
// fail, and it rightly outlives the run.
bool tempFilesLeft(const AppFixture& fixture) {
    for (const char* name : {"DUPES_IDX.TMP", "DUPES_DAT.TMP"})
        if (std::filesystem::exists(fixture.home() + "/" + name) &&
            !std::filesystem::is_directory(fixture.home() + "/" + name))
            return true;
    return false;
}

} // namespace

// Each case is a first build with no older tables that must end by itself with a status, exactly
// one known line, and neither tables nor temporary files left behind. Status 4 is for nothing
// found, 5 for a build that failed, and 6 for one stopped by a key.
TEST(RunEnd, EveryFailureSaysWhyWithItsStatus) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; what they need
        // comes from the fixture passed in.
        void (*prepare)(AppFixture&);
        const char* keys;
        bool withTree; // the tree as the argument, else SearchDirectories in TWINHUNT.INI
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"no duplicates", [](AppFixture& f) { f.file("TREE/ONE.TXT"); }, "Enter", true, 4,
         "twinhunt: no duplicates found in {DRIVE}/TREE (C:\\TREE); no tables were written\n"},
        {"setting items that name nothing",
         [](AppFixture& f) {
             f.file("TREE/ONE.TXT");
             // One item names a directory and two name nothing: the search goes on with the first,
             // and the line lists the others as they were written. The carriage return of the line
             // end must not become part of C:\NOPE.
             f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE /no/such/dir C:\\NOPE\r\n");
         },
         "Enter", false, 4,
         "twinhunt: no duplicates found in {DRIVE}/TREE (C:\\TREE); not found: /no/such/dir, C:\\NOPE; no tables "
         "were written\n"},
        {"setting items with control characters",
         [](AppFixture& f) {
             f.file("TREE/ONE.TXT");
             // Items that hold a control character are printed escaped, with their backslashes
             // doubled, so ESC comes out as \x1B and can't act on the terminal. C:\TREE in the
             // same line holds none and keeps its single backslash.
             f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE C:\\NO\x1b[2J C:\\X\x7fY\r\n");
         },
         "Enter", false, 4,
         "twinhunt: no duplicates found in {DRIVE}/TREE (C:\\TREE); not found: C:\\\\NO\\x1B[2J, C:\\\\X\\x7FY; no tables were "
         "written\n"},
        {"nothing that names a directory",
         [](AppFixture& f) { f.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\NOPE ~/no-such-dir\r\n"); }, "Enter",
         false, 4,
         "twinhunt: no duplicates found: no search directory was found; not found: C:\\NOPE, ~/no-such-dir; "
         "no tables were written\n"},
        {"too many files",
         [](AppFixture& f) {
             // One file more than the 16,382 allowed. No two names are equal, so the limit is on
             // files found, not on duplicates, and the run ends with status 5 rather than 4.
             for (int i = 0; i < 16383; ++i) f.file("TREE/F" + std::to_string(i), "");
         },
         "", true, 5,
         "twinhunt: Too many files: 16,382 at most (put MaxFiles=1,000,000 in {HOME}/TWINHUNT.INI); no tables were "
         "written\n"},
        {"temporary file in the way",
         [](AppFixture& f) {
             twoPairs(f);
             // A directory can't be opened for writing as a file, not even by root, so the failure
             // doesn't depend on the user who runs the tests.
             std::filesystem::create_directory(f.home() + "/DUPES_DAT.TMP");
         },
         "", true, 5, "twinhunt: can't write the temporary files in {HOME}; no tables were written\n"},
        {"table in the way",
         [](AppFixture& f) {
             twoPairs(f);
             // Here the temporary files can be made and the failure comes later, when the tables
             // are to be written. The check for leftovers below therefore also covers the removal
             // of temporary files after a late failure.
             std::filesystem::create_directory(f.home() + "/DUPES.IDX");
         },
         "", true, 5, "twinhunt: can't write the new tables in {HOME}; no tables were written\n"},
        {"key before any file", [](AppFixture& f) { twoPairs(f); }, "!Esc Enter", true, 6,
         "twinhunt: search stopped by a key; no tables were written\n"},
        {"key after a file",
         [](AppFixture& f) {
             twoPairs(f);
             // A file directly in TREE beside the pair, so that the key arrives with a file
             // already found. With no older tables the end is the same as for a key before any
             // file.
             f.file("TREE/FIRST.TXT");
         },
         "!Esc", true, 6, "twinhunt: search stopped by a key; no tables were written\n"},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        c.prepare(fixture);
        // With no argument the program searches what SearchDirectories names, so a case without
        // the tree has to write that setting in its prepare.
        std::vector<std::string> arguments;
        if (c.withTree) arguments.push_back(fixture.host("TREE"));
        const RunResult result = fixture.run(c.keys, arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.name << ": " << result.standardError;
        // The fixture's paths aren't known until it exists, so the table holds placeholders that
        // are filled in here. Only the first {HOME} and the first {DRIVE} are replaced; a line
        // that names one of them twice would need a loop.
        std::string line = c.line;
        if (const size_t home = line.find("{HOME}"); home != std::string::npos)
            line.replace(home, 6, fixture.host("HOME"));
        if (const size_t drive = line.find("{DRIVE}"); drive != std::string::npos)
            line.replace(drive, 7, fixture.drive());
        // The whole of standard error is compared, so an extra notice before or after the line
        // fails as well.
        EXPECT_EQ(result.standardError, line) << c.name;
        EXPECT_FALSE(fixture.tablesPresent()) << c.name;
        EXPECT_FALSE(tempFilesLeft(fixture)) << c.name;
        // The line comes once the program's last screen is over.
        ASSERT_FALSE(result.screens.empty()) << c.name;
        EXPECT_TRUE(result.lastScreen().last) << c.name;
    }
}

// The counterpart of the failures above with tables already there: the status is the same, but the
// line ends with the old tables being kept, and the index must be unchanged byte for byte.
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
         "twinhunt: can't write the temporary files in {HOME}; the old tables are kept\n"},
        {"key after a file", [](AppFixture& f) { f.file("TREE/FIRST.TXT"); }, "F9 !Esc", false, 6,
         "twinhunt: search stopped by a key; the old tables are kept\n"},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        twoPairs(fixture);
        // The run under test is started without arguments, so F9 takes its directories from this
        // setting. Without it the rebuild would have nothing to search.
        fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\r\n");
        ASSERT_EQ(fixture.run("Esc").exitStatus, 0) << c.name;
        // Read before prepare puts anything in the way and before the second run, so that it holds
        // the index exactly as the first build left it.
        const std::string index = testsupport::readFile(fixture.home() + "/DUPES.IDX");
        // Only now is the obstacle made. Made earlier it would stop the first build, and there
        // would be no old tables to keep.
        c.prepare(fixture);
        std::vector<std::string> arguments;
        if (c.withTree) arguments.push_back(fixture.host("TREE"));
        const RunResult result = fixture.run(c.keys, arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.name;
        std::string line = c.line;
        if (const size_t home = line.find("{HOME}"); home != std::string::npos)
            line.replace(home, 6, fixture.host("HOME"));
        EXPECT_EQ(result.standardError, line) << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/DUPES.IDX"), index) << c.name;
    }
}

// Yes to the question at start-up, then a build that fails or is stopped:
// the old tables are shown beside the Status window's reason, the run goes
// on to its own end, and that end says what became of the rebuild, Esc
// (status 0) or another.
TEST(RunEnd, FailedRebuildAtTheQuestionShowsTheOldTables) {
    // These runs are given the tree as an argument while tables exist, so the first key answers
    // the rebuild question. The keys after it either stop the build, leave the list that follows,
    // or are missing, which gives the run another end.
    struct Case {
        const char* name;
        void (*prepare)(AppFixture&);
        const char* keys;
        const char* reason; // in the Status window over the old list
        int status;
        std::string standardError;
    };
    // The shared start and end of the notice. Between them stands the cause, worded as in the end
    // line of a build that fails with no list to fall back on.
    const std::string notice = "twinhunt: the rebuild asked for at start-up did not replace the tables: ";
    const std::string shown = "; the old tables were shown\n";
    const Case cases[] = {
        {"temporary file in the way",
         [](AppFixture& f) { std::filesystem::create_directory(f.home() + "/DUPES_IDX.TMP"); }, "y Esc",
         "Can't create temp files", 0, notice + "can't write the temporary files in {HOME}" + shown},
        {"key after a file", [](AppFixture& f) { f.file("TREE/FIRST.TXT"); }, "Y !Esc Esc", "Terminated by user.", 0,
         notice + "search stopped by a key" + shown},
        {"too many files",
         [](AppFixture& f) {
             // With the two files already there this makes 16,385, three above the limit of
             // 16,382. The pair was built into tables before these were added, so there is an old
             // list to show.
             for (int i = 0; i < 16383; ++i) f.file("TREE/F" + std::to_string(i), "");
         },
         "y Esc", "16,382 at most", 0,
         notice + "Too many files: 16,382 at most (put MaxFiles=1,000,000 in {HOME}/TWINHUNT.INI)" + shown},
        // The run's own end follows: the headless keys run out.
        {"keys run out after", [](AppFixture& f) { f.file("TREE/FIRST.TXT"); }, "Y !Esc", "Terminated by user.", 3,
         notice + "search stopped by a key" + shown},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        twoPairs(fixture);
        // The first run makes the tables, so the second, started with the same argument, has
        // something to ask about.
        ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0) << c.name;
        const std::string index = testsupport::readFile(fixture.home() + "/DUPES.IDX");
        c.prepare(fixture);
        const RunResult result = fixture.run(c.keys, {fixture.host("TREE")});
        EXPECT_EQ(result.exitStatus, c.status) << c.name << ": " << result.standardError;
        std::string standardError = c.standardError;
        if (const size_t home = standardError.find("{HOME}"); home != std::string::npos)
            standardError.replace(home, 6, fixture.host("HOME"));
        // Only the beginning is compared here, because a run that ends some other way than by Esc
        // adds a line of its own after the notice. If the output is shorter than expected, substr
        // gives what there is and the comparison fails.
        EXPECT_EQ(result.standardError.substr(0, standardError.size()), standardError) << c.name;
        // After Esc nothing may follow the notice, so here the whole output has to match.
        if (c.status == 0) {
            EXPECT_EQ(result.standardError, standardError) << c.name;
        }
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/DUPES.IDX"), index) << c.name;
        ASSERT_FALSE(result.screens.empty()) << c.name;
        const auto& last = result.lastScreen();
        // Both must be on the same last screen: the reason in the Status window, and under it the
        // old list, recognised by the nine characters of SAME0.TXT in its first row.
        EXPECT_TRUE(last.contains(c.reason)) << c.name;
        EXPECT_EQ(last.cells(7, 3, 9), "SAME0.TXT") << c.name;
    }
}

// Ends with status 0 that must leave standard error empty, so that a script may take any output
// there as a sign that something happened.
TEST(RunEnd, EndsThatSayNothing) {
    AppFixture fixture;
    twoPairs(fixture);
    // Esc from the list; the usage text; a rebuild that finds nothing goes on.
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    // No keys are given: the usage text has to end by itself, since a run that waited for a key
    // would end with status 3.
    result = fixture.run("", {"/?"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    // A key before any file of F9 finds nothing: the old tables stay shown, as specified.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\r\n");
    // Enter closes the box that says nothing was found, and Esc then leaves the list. The same
    // early key in a first build ends the run with status 6, because there is no list to go back
    // to.
    result = fixture.run("F9 !Esc Enter Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    EXPECT_TRUE(fixture.tablesPresent());
}

TEST(RunEnd, LinuxStyleArguments) {
    AppFixture fixture;
    twoPairs(fixture);
    // An adapter name that can't be used is set on purpose: --version is answered with status 0 in
    // spite of it, so its answer doesn't depend on the settings being right.
    RunResult result = fixture.run("", {"--version"}, {{"TWINHUNT_ADAPTER", "bogus"}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, "TwinHunt v1.1\n");
    EXPECT_TRUE(result.screens.empty());

    // An unknown option, or a host path that names nothing, no directory, or
    // lies outside every drive, stops the run before anything is drawn or written.
    testsupport::TempDir outside;
    // A regular file, for the case of a path that exists but is no directory. Its name occurs
    // once, so it adds no pair.
    fixture.file("TREE/A/FILE.TXT", "a file");
    // Opening a FIFO for reading waits until someone writes to it. The program has to tell from
    // the file's type that this is no directory, or the run would hang.
    ASSERT_EQ(mkfifo(fixture.host("TREE/pipe").c_str(), 0600), 0);
    // Each argument with the problem it must be refused for. The relative paths are resolved from
    // the fixture's drive. Options are matched whole, so --helpful, --version=2 and --list=csv are
    // unknown although each begins with a known one.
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
        // The wrong argument follows one that is right and would give a pair. One bad argument is
        // enough to stop the run, and the good one before it must not have been searched already.
        result = fixture.run("Esc", {fixture.host("TREE"), argument});
        EXPECT_EQ(result.exitStatus, 2) << argument;
        // The argument is quoted through escapeControls, so the path with a newline in it still
        // gives a single line and the escape sequence is shown as text.
        EXPECT_EQ(result.standardError,
                  "twinhunt: " + std::string(platform::escapeControls(argument)) + problem + "\n");
        EXPECT_TRUE(result.screens.empty()) << argument;
        EXPECT_FALSE(fixture.tablesPresent()) << argument;
    }
    // An unknown option wins over the others, whatever its place.
    result = fixture.run("Esc", {"--version", "--foo", "--help"});
    // Empty standard output shows that --version, though it came first, was not answered: the
    // arguments are all looked at before any of them is acted on.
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
        // A file name can't hold a slash, so for /H the directory is called slash and the argument
        // is ./slash. The other names are passed exactly as they are.
        const std::string directory = std::string(name) == "/H" ? "slash" : name;
        // One SAME.TXT in each of the two directories makes a pair only if both are searched, so
        // finding it on the screen proves that the oddly named one was walked.
        fixture.file(directory + "/SAME.TXT", "one");
        fixture.file("OTHER/SAME.TXT", "two");
        const std::string argument = std::string(name) == "/H" ? "./slash" : name;
        RunResult result = fixture.run("Esc", {"--", argument, "./OTHER"});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        ASSERT_FALSE(result.screens.empty());
        EXPECT_TRUE(result.lastScreen().contains("SAME.TXT"));
        EXPECT_TRUE(fixture.tablesPresent());
        // The four cases share one fixture, so each clears up after itself. With the tables still
        // there the next run would begin with the rebuild question, and its only key, Esc, would
        // go to that instead of the list.
        std::filesystem::remove_all(fixture.host(directory));
        std::filesystem::remove(fixture.home() + "/DUPES.IDX");
        std::filesystem::remove(fixture.home() + "/DUPES.DAT");
    }
    // After "--" an argument names a directory or nothing: never a switch.
    RunResult result = fixture.run("Esc", {"--", "-?"});
    // The same -? that no directory bears is refused as a path that doesn't exist, with the
    // wording for paths and not the one for unknown options.
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError, "twinhunt: -?: names no file or directory\n");
    result = fixture.run("Esc", {"--", "--version"});
    EXPECT_EQ(result.exitStatus, 2);
    // The version must not be printed: after "--" the word is a name like any other.
    EXPECT_EQ(result.standardOutput, "");
    // Before it, DOS forms keep their meaning: -H is a directory DOS doesn't find.
    result = fixture.run("Enter", {"-H"});
    // Status 4 and not 2: the argument is accepted as a DOS name, the search starts, and what it
    // couldn't find is told at the end of the build.
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_NE(result.standardError.find("not found: -H"), std::string::npos) << result.standardError;
}

TEST(RunEnd, SettingsMessagesQuoteTheValueOnOneLine) {
    AppFixture fixture;
    // The value holds a newline, a tab, an ESC and a backslash. They come out as \n, \t, \x1B and
    // \\, so the message stays on one line and the value can be read back from it without doubt.
    const RunResult result = fixture.run("Esc", {}, {{"TWINHUNT_TRASH", "on\nx\t\x1b[2J\\"}});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardError, "twinhunt: TWINHUNT_TRASH: 'on\\nx\\t\\x1B[2J\\\\' is neither on nor off\n");
}

TEST(RunEnd, NoTerminalStopsBeforeAnythingIsWritten) {
    AppFixture fixture;
    twoPairs(fixture);
    testsupport::RunOptions options;
    // The options are filled in by hand here because the run must not be headless, so the program
    // looks for a real terminal and finds none.
    options.headless = false; // standard input is /dev/null
    options.arguments = {fixture.host("TREE")};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    // A terminal type that can show a full screen, so the refusal comes from the missing terminal
    // and not from its type.
    options.environment["TERM"] = "xterm";
    const RunResult result = testsupport::runTwinHunt(options);
    EXPECT_EQ(result.exitStatus, 1);
    // Exactly one line, whatever its wording; the reason depends on what the program finds wrong
    // first.
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1) << result.standardError;
    // Stricter than looking for tables: no log, lock file or temporary file may be left in the
    // directory either.
    EXPECT_TRUE(std::filesystem::is_empty(fixture.home()));
    // What needs no terminal still works.
    options.arguments = {"--help"};
    // The options are otherwise the same, so the lack of a terminal alone doesn't stop --help.
    EXPECT_EQ(testsupport::runTwinHunt(options).exitStatus, 0);
}

TEST(RunEnd, AScreenFileThatCantBeWrittenEndsWithStatusTwo) {
    AppFixture fixture;
    twoPairs(fixture);
    testsupport::RunOptions options;
    options.keys = "Esc";
    options.arguments = {fixture.host("TREE")};
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    // Room for the tables of two files, none for a screen.
    options.fileSizeLimit = 1000;
    const RunResult result = testsupport::runTwinHunt(options);
    EXPECT_EQ(result.exitStatus, 2);
    // The path between the quotes depends on the run, so only the start of the line and its end,
    // with the file's name and the system's reason, are compared.
    EXPECT_TRUE(result.standardError.starts_with("twinhunt: TWINHUNT_SCREEN: can't write to '")) << result.standardError;
    EXPECT_TRUE(result.standardError.ends_with("screen.txt': File too large\n")) << result.standardError;
}

// No program is started here. A RunOutcome is filled in by hand and given to the functions that
// turn it into a status and a line, which reaches ends that are hard to bring about in a real run.
TEST(RunOutcomeLine, StatusAndLineOfEachEnd) {
    using End = RunOutcome::End;
    struct Case {
        End end;
        BuildOutcome build;
        bool tablesKept;
        int status;
        std::string line;
    };
    // The texts of the other fields are the same for all cases, so a case also shows which of them
    // its end leaves out. Among the builds that ended, the items not found are named where no
    // tables were written and left out where the old ones are kept.
    const Case cases[] = {
        {End::Esc, BuildOutcome::Built, true, 0, ""},
        {End::Usage, BuildOutcome::Built, false, 0, ""},
        {End::NoTerminal, BuildOutcome::Built, false, 1, "twinhunt: TERM=dumb can't show a full screen\n"},
        {End::BuildEnded, BuildOutcome::NoDuplicates, false, 4,
         "twinhunt: no duplicates found in C:\\A, C:\\B; not found: /x, C:\\Y; no tables were written\n"},
        {End::BuildEnded, BuildOutcome::Stopped, true, 6, "twinhunt: search stopped by a key; the old tables are kept\n"},
        {End::BuildEnded, BuildOutcome::TooManyFiles, true, 5,
         "twinhunt: Too many files: 1,234,567 at most (put MaxFiles=10,000,000 in /home/me/TWINHUNT.INI); the old "
         "tables are kept\n"},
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
        // Ten times this would be 12,345,670, above what MaxFiles allows, so the proposal in the
        // expected line is the highest value, 10,000,000.
        outcome.fileLimit = 1234567;
        outcome.programDirectory = "C:\\HOME\\";
        outcome.terminalProblem = "TERM=dumb can't show a full screen";
        outcome.settingsFile = "/home/me/TWINHUNT.INI";
        EXPECT_EQ(exitStatusOf(outcome), c.status) << c.line;
        EXPECT_EQ(endLineOf(outcome), c.line);
        // Nothing that calls for a notice is set, so the missing items and the failed builds must
        // not show up there: they belong to the end line alone.
        EXPECT_EQ(noticesOf(outcome), "") << c.line;
    }
}

// The setting the "Too many files" line proposes: a million below it, ten
// times the limit above, none at the highest limit.
TEST(RunOutcomeLine, TooManyFilesNamesTheSettingToRaise) {
    // The values stand on both sides of each step: 999,999 still gets a million, 1,000,000 gets
    // ten times itself, 9,000,000 gets the maximum instead of 90,000,000, and at the maximum
    // itself there is nothing left to propose.
    const std::pair<uint32_t, std::string> cases[] = {
        {16382, "Too many files: 16,382 at most (put MaxFiles=1,000,000 in /etc/x/TWINHUNT.INI)"},
        {999999, "Too many files: 999,999 at most (put MaxFiles=1,000,000 in /etc/x/TWINHUNT.INI)"},
        {1000000, "Too many files: 1,000,000 at most (put MaxFiles=10,000,000 in /etc/x/TWINHUNT.INI)"},
        {9000000, "Too many files: 9,000,000 at most (put MaxFiles=10,000,000 in /etc/x/TWINHUNT.INI)"},
        {10000000, "Too many files: 10,000,000 at most, the most MaxFiles allows"},
    };
    for (const auto& [limit, cause] : cases) {
        RunOutcome outcome;
        outcome.end = RunOutcome::End::BuildEnded;
        outcome.build = BuildOutcome::TooManyFiles;
        outcome.fileLimit = limit;
        outcome.settingsFile = "/etc/x/TWINHUNT.INI";
        // tablesKept is left at its default, so the line ends as it does for a first build.
        EXPECT_EQ(endLineOf(outcome), "twinhunt: " + cause + "; no tables were written\n");
    }
}

// The lines before the end line, whatever the end: what the build passed
// over, files of removals put back under other names or left hidden, then a
// MaxFiles value that can't be used.
TEST(RunOutcomeLine, NoticesBeforeTheEndLine) {
    struct Case {
        // Filled in by position in the cases: directories too deep, directories that can't be
        // read, the log's path, the directory the deep ones share, then entries whose attributes
        // weren't read and links. The last two may be left out and then count as none.
        PassedOverSummary passed;
        // No value means there is nothing to complain about. An empty string is something else, a
        // setting written as MaxFiles= with nothing after it, and gets its line.
        std::optional<std::string> maxFiles;
        std::string notices;
        bool longPaths = false; // the build walked them already: the setting is not named
        std::vector<dos::RelocatedFile> relocated = {};
    };
    // The commas of 20,0000 don't stand between thousands, so the value is refused as a whole and
    // not read as 200,000.
    const std::string maxFilesLine = "twinhunt: /h/TWINHUNT.INI: MaxFiles=20,0000 can't be used (a whole number from "
                                     "16,382 to 10,000,000, commas between thousands); 16,382 is used instead\n";
    // What is counted as zero isn't mentioned, and one is told in the singular. The LongPaths
    // advice appears only with directories too deep and only if the setting was off, and the
    // advice about a drive only if a shared directory is given.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{}, "20,0000", maxFilesLine},
        {{}, "", "twinhunt: /h/TWINHUNT.INI: MaxFiles= can't be used (a whole number from 16,382 to 10,000,000, "
                 "commas between thousands); 16,382 is used instead\n"},
        {{}, "1\x1b[2J", "twinhunt: /h/TWINHUNT.INI: MaxFiles=1\\x1B[2J can't be used (a whole number from 16,382 to "
                        "10,000,000, commas between thousands); 16,382 is used instead\n"},
        {{1, 0, "/h/DUPES.LOG", ""}, std::nullopt,
         "twinhunt: the search passed over 1 directory too deep for a DOS path; /h/DUPES.LOG lists them; LongPaths=On in /h/TWINHUNT.INI walks DOS paths of up to 243 characters\n"},
        {{2, 3, "/h/DUPES.LOG", "/usr/lib/deep"}, "200 000",
         "twinhunt: the search passed over 2 directories too deep for a DOS path and 3 directories that can't be "
         "read; /h/DUPES.LOG lists them; LongPaths=On in /h/TWINHUNT.INI walks DOS paths of up to 243 characters; a drive of its own for /usr/lib/deep "
         "in TWINHUNT_DRIVES shortens their paths, as SUBST did\n"
         "twinhunt: /h/TWINHUNT.INI: MaxFiles=200 000 can't be used (a whole number from 16,382 to 10,000,000, "
         "commas between thousands); 16,382 is used instead\n"},
        {{2, 0, "/h/DUPES.LOG", ""}, std::nullopt,
         "twinhunt: the search passed over 2 directories too deep for a DOS path; /h/DUPES.LOG lists them\n", true},
        {{0, 1, "", ""}, std::nullopt,
         "twinhunt: the search passed over 1 directory that can't be read; the build wrote no DUPES.LOG to list "
         "them\n"},
        {{0, 0, "/h/DUPES.LOG", "", 1}, std::nullopt,
         "twinhunt: the search passed over 1 entry whose attributes can't be read; /h/DUPES.LOG lists them\n"},
        {{2, 1, "/h/DUPES.LOG", "", 3}, std::nullopt,
         "twinhunt: the search passed over 2 directories too deep for a DOS path, 1 directory that can't be read "
         "and 3 entries whose attributes can't be read; /h/DUPES.LOG lists them; LongPaths=On in /h/TWINHUNT.INI walks DOS paths of up to 243 characters\n"},
        {{0, 0, "/h/DUPES.LOG", "", 0, 28}, std::nullopt,
         "twinhunt: the search passed over 28 symbolic links, never recorded as files; /h/DUPES.LOG lists them\n"},
        {{1, 0, "/h/DUPES.LOG", "", 0, 1}, std::nullopt,
         "twinhunt: the search passed over 1 directory too deep for a DOS path and 1 symbolic link, never recorded "
         "as files; /h/DUPES.LOG lists them; LongPaths=On in /h/TWINHUNT.INI walks DOS paths of up to 243 characters\n"},
        {{1, 0, "/h/DUPES.LOG", ""}, "x",
         "twinhunt: the search passed over 1 directory too deep for a DOS path; /h/DUPES.LOG lists them; LongPaths=On "
         "in /h/TWINHUNT.INI walks DOS paths of up to 243 characters\n"
         "twinhunt: a removal cut short left files under other names, their own being taken: /t/A.TXT is back as "
         "/t/A~1.TXT; /t/B\\n.TXT is back as /t/B\\n~2.TXT\n"
         "twinhunt: a removal couldn't move back what it had moved aside: /t/C.TXT lies as /t/.twinhunt-9x1-0.del; "
         "the next start of twinhunt tries again\n"
         "twinhunt: /h/TWINHUNT.INI: MaxFiles=x can't be used (a whole number from 16,382 to 10,000,000, commas "
         "between thousands); 16,382 is used instead\n",
         false,
         {{"/t/A.TXT", "/t/A~1.TXT", false},
          {"/t/C.TXT", "/t/.twinhunt-9x1-0.del", true},
          {"/t/B\n.TXT", "/t/B\n~2.TXT", false}}},
    };
    for (const Case& c : cases) {
        // The notices must be the same however the run ended, so each case is tried with an
        // ordinary end, an early stop and a build that failed.
        for (const RunOutcome::End end : {RunOutcome::End::Esc, RunOutcome::End::NoTerminal, RunOutcome::End::BuildEnded}) {
            RunOutcome outcome;
            outcome.end = end;
            outcome.settingsFile = "/h/TWINHUNT.INI";
            outcome.passedOver = c.passed;
            outcome.unusableMaxFiles = c.maxFiles;
            outcome.longPaths = c.longPaths;
            // Files back under another name and files still moved aside get a line for each kind.
            // A.TXT and B share the first line although C.TXT stands between them in the list, and
            // the newline in B's name is escaped.
            outcome.relocated = c.relocated;
            EXPECT_EQ(noticesOf(outcome), c.notices);
        }
    }
}

// A build that passed over directories too deep for a DOS path says so at
// the end of the run, Esc included, with where DUPES.LOG is and the drive
// that would shorten their paths.
TEST(RunEnd, DirectoriesPassedOverAreNamedAtTheEnd) {
    AppFixture fixture;
    twoPairs(fixture);
    // As a DOS path this directory has 57 characters and is still walked. With \FOLDER12.EXT below
    // it there are 70, and that directory is passed over.
    const std::string deep = "TREE/DEEP/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE";
    // X.TXT has the same name in both directories. The pair stays unseen while they are passed
    // over, and turns up in the last run, where a drive of its own makes the paths short enough.
    fixture.file(deep + "/FOLDER12.EXT/X.TXT");
    fixture.file(deep + "/FOLDER34.EXT/X.TXT");
    const std::string longPaths =
        "; LongPaths=On in " + fixture.home() + "/TWINHUNT.INI walks DOS paths of up to 243 characters";
    // The directory named for the new drive is the parent the two passed over have in common,
    // given as a host path since that is what TWINHUNT_DRIVES takes.
    const std::string line = "twinhunt: the search passed over 2 directories too deep for a DOS path; " +
                             fixture.home() + "/DUPES.LOG lists them" + longPaths + "; a drive of its own for " +
                             fixture.host(deep) + " in TWINHUNT_DRIVES shortens their paths, as SUBST did\n";
    RunResult result = fixture.run("Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, line);
    const std::string log = testsupport::readFile(fixture.home() + "/DUPES.LOG");
    EXPECT_NE(log.find("too deep for a DOS path: " + fixture.host(deep) + "/FOLDER34.EXT\n"), std::string::npos)
        << log;
    // F9 builds again and finds nothing: the line is the last build's, once,
    // and no new log lists them.
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\\DEEP\n");
    result = fixture.run("F9 Enter F9 Enter Esc", {});
    EXPECT_EQ(result.exitStatus, 0);
    // Two builds passed over the same directories, yet the line comes once with a count of 2 and
    // not 4: a later build replaces what an earlier one reported.
    EXPECT_EQ(result.standardError,
              "twinhunt: the search passed over 2 directories too deep for a DOS path; the build wrote no DUPES.LOG "
              "to list them" + longPaths + "; a drive of its own for " +
                  fixture.host(deep) + " in TWINHUNT_DRIVES shortens their paths, as SUBST did\n");
    // With that drive the paths fit, and nothing is said.
    result = fixture.run("y Esc", {"D:\\"}, {{"TWINHUNT_DRIVES", "C=" + fixture.drive() + ";D=" + fixture.host(deep)}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    // This build found the pair and so wrote a new log, which replaces the one that listed the two
    // directories.
    EXPECT_NE(testsupport::readFile(fixture.home() + "/DUPES.LOG").find("Passed over: 0\n"), std::string::npos);
}

TEST(PassedOverSummary, CountsEachReasonTheEndLineNames) {
    dos::WalkReport report;
    // Seven entries, of which five are counted. Hidden and ReachedTwice stand in the report but in
    // no count, so what is passed over for those reasons never leads to a notice.
    report.passedOver = {{"/t/deep/a", dos::PassedOverReason::TooDeep},
                         {"/t/locked", dos::PassedOverReason::Unreadable},
                         {"/t/names/X.TXT", dos::PassedOverReason::AttributesUnread},
                         {"/t/names/Y.TXT", dos::PassedOverReason::AttributesUnread},
                         {"/t/.hidden", dos::PassedOverReason::Hidden},
                         {"/t/again", dos::PassedOverReason::ReachedTwice},
                         {"/t/link.txt", dos::PassedOverReason::FileLink}};
    const PassedOverSummary summary = summarisePassedOver(report, "/h/DUPES.LOG");
    EXPECT_EQ(summary.tooDeep, 1u);
    EXPECT_EQ(summary.unreadable, 1u);
    EXPECT_EQ(summary.unreadEntries, 2u);
    EXPECT_EQ(summary.links, 1u);
    EXPECT_EQ(summary.logFile, "/h/DUPES.LOG");
}

TEST(PassedOverSummary, CommonParentDirectory) {
    // Paths are compared name by name: /a/bc/x and /a/bd/y share the text /a/b but only the
    // directory /a. A path is never its own parent, so one path gives the directory above it, and
    // /a/b/c with /a/b/c/d/e gives /a/b. With no paths the result is empty.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"/a/b/c"}, "/a/b"},
        {{"/a/b/c", "/a/b/d"}, "/a/b"},
        {{"/a/bc/x", "/a/bd/y"}, "/a"},
        {{"/a/b/c/d", "/a/b/e"}, "/a/b"},
        {{"/x", "/a/b"}, "/"},
        {{"/a/b/c", "/a/b/c/d/e"}, "/a/b"},
    };
    for (const auto& [paths, common] : cases) EXPECT_EQ(commonParentDirectory(paths), common) << paths.size();
}

TEST(RunOutcomeLine, StatusAndLineOfEachPlatformStop) {
    using machine::PlatformStop;
    struct Case {
        PlatformStop stop;
        const char* detail;
        int status;
        std::string line;
    };
    // The detail becomes the line after the program's name, unchanged. VersionShown has none and
    // gives an empty line with status 0, not a bare "twinhunt: ".
    const Case cases[] = {
        {PlatformStop::VersionShown, "", 0, ""},
        {PlatformStop::SettingRefused, "TWINHUNT_ROWS: 'x' is not a number", 2,
         "twinhunt: TWINHUNT_ROWS: 'x' is not a number\n"},
        {PlatformStop::NoTerminal, "the terminal has gone", 1, "twinhunt: the terminal has gone\n"},
        {PlatformStop::ScreenFileFailed, "TWINHUNT_SCREEN: can't write to 'out'", 2,
         "twinhunt: TWINHUNT_SCREEN: can't write to 'out'\n"},
        {PlatformStop::KeysRanOut, "the program waits for a key", 3, "twinhunt: the program waits for a key\n"},
    };
    for (const Case& c : cases) {
        const machine::StopReport report = reportPlatformStop(c.stop, c.detail);
        EXPECT_EQ(report.status, c.status) << c.line;
        EXPECT_EQ(report.line, c.line);
        // The same as the run's own ends say.
        const RunOutcome outcome = platformStopped(c.stop, c.detail);
        EXPECT_EQ(exitStatusOf(outcome), c.status) << c.line;
    }
}

TEST(RunOutcomeLine, StatusAndLineOfEachListingAndTablesNotRead) {
    using Lock = TablesLock::Outcome;
    const std::string home = "/home/me/.local/share/twinhunt";
    // The start shared by a listing and a run that couldn't get the tables; what follows tells the
    // two apart. The line about a lock file of the wrong kind is the same for both in full.
    const std::string held = "twinhunt: another program holds the tables in " + home + " (DUPES.LCK); ";
    const std::string notALockFile = "twinhunt: " + home +
                                     "/DUPES.LCK is not a regular file that can be locked; the tables are never read "
                                     "without it (remove it: the next run makes it anew)\n";
    struct Case {
        RunOutcome::End end;
        ListingResult listing;
        Lock lock;
        std::string directory;
        int status;
        std::string line;
    };
    // Each case fills in both results, but its end decides which one counts: the listing's for
    // Listed, the lock's for TablesNotRead, neither for ListMisused. The other is left at a value
    // that reports no trouble. An output closed by its reader ends without a line, unlike a write
    // that failed.
    const Case cases[] = {
        {RunOutcome::End::Listed, ListingResult::Listed, Lock::Held, home, 0, ""},
        {RunOutcome::End::Listed, ListingResult::NoTables, Lock::Held, home, 4,
         "twinhunt: no tables in " + home + " to list\n"},
        // A directory with a control character in it stays one line.
        {RunOutcome::End::Listed, ListingResult::NoTables, Lock::Held, "/t/a\nb", 4,
         "twinhunt: no tables in /t/a\\nb to list\n"},
        {RunOutcome::End::Listed, ListingResult::LockNotAFile, Lock::Held, home, 5, notALockFile},
        {RunOutcome::End::Listed, ListingResult::LockHeld, Lock::Held, home, 5,
         held + "it did not let them go in 10 seconds\n"},
        {RunOutcome::End::Listed, ListingResult::CommitInterrupted, Lock::Held, home, 5,
         "twinhunt: the new tables in " + home +
             " were being put in place when that was interrupted; a start of twinhunt finishes it, then they can "
             "be listed\n"},
        {RunOutcome::End::Listed, ListingResult::TablesDamaged, Lock::Held, home, 5,
         "twinhunt: can't read the tables in " + home + " whole\n"},
        {RunOutcome::End::Listed, ListingResult::WriteFailed, Lock::Held, home, 7,
         "twinhunt: can't write the list of the tables to standard output\n"},
        {RunOutcome::End::Listed, ListingResult::OutputClosed, Lock::Held, home, 141, ""},
        {RunOutcome::End::ListMisused, ListingResult::Listed, Lock::Held, home, 2,
         "twinhunt: --list lists the tables of the last search and takes nothing else\n"},
        {RunOutcome::End::TablesNotRead, ListingResult::Listed, Lock::HeldElsewhere, home, 5,
         held + "the run ended without them\n"},
        {RunOutcome::End::TablesNotRead, ListingResult::Listed, Lock::NotALockFile, home, 5, notALockFile},
    };
    for (const Case& c : cases) {
        RunOutcome outcome;
        outcome.end = c.end;
        outcome.listing = c.listing;
        outcome.tablesLock = c.lock;
        outcome.tablesDirectory = c.directory;
        EXPECT_EQ(exitStatusOf(outcome), c.status) << c.line;
        EXPECT_EQ(endLineOf(outcome), c.line);
    }
}
