/*
 * Runs programs through dos::execute and checks which host program starts, what arguments it
 * receives and what line the screen file gets. The programs are small shell scripts on the scratch
 * drive that write their arguments or a word to a file there. A test makes its scripts and files,
 * calls configure, runs a program by its DOS name and then reads both the script's file and the
 * "run: " lines. PATH, PAGER and SHELL are changed between runs without configuring again. A
 * program that isn't found must leave no run line behind.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Console.h"
#include "platform/DosDriveFixture.h"
#include "platform/dos/ShortName.h"

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Sends the console to a screen file and keeps PATH and SHELL, which belong to the whole test
// process, so that they can be put back.
class DosExecute : public dostest::DosDrive {
protected:
    std::string screenFile;
    std::string savedPath, savedShell;

    void SetUp() override {
        screenFile = scratch.path() + "/screen.txt";
        setenv("TWINHUNT_KEYS", "Esc", 1);
        setenv("TWINHUNT_SCREEN", screenFile.c_str(), 1);
        // The key and screen settings have to be in the environment before this call, which takes
        // the console's configuration from there.
        ASSERT_EQ(console::configureFromEnvironment(), "");
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        savedShell = std::getenv("SHELL") ? std::getenv("SHELL") : "";
        // The stand-in records how many arguments it got and each on a line.
        script("BIN/record.com", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + host("record.txt") + "'\n");
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        // An empty saved value stands for a variable that wasn't set.
        if (savedShell.empty()) unsetenv("SHELL");
        else setenv("SHELL", savedShell.c_str(), 1);
        unsetenv("TWINHUNT_KEYS");
        unsetenv("TWINHUNT_SCREEN");
    }
    // The mode is set explicitly because the execute bits decide whether the script may be run;
    // 0644 makes one that must be passed over.
    void script(const std::string& relative, const std::string& text, mode_t mode = 0755) {
        file(relative, text);
        chmod(host(relative).c_str(), mode);
    }
    // Returns the lines of all runs so far in this test, so callers compare the count before and
    // after a run or look at the last line.
    std::vector<std::string> runLines() {
        std::vector<std::string> lines;
        testsupport::parseScreenFile(readFile(screenFile), &lines);
        return lines;
    }
    // The program's name goes in first as argument zero, which the scripts' "$#" doesn't count.
    // The pointers are taken only after that insertion, since it may move the strings, and a null
    // pointer ends the list.
    int run(const std::string& program, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), program);
        std::vector<const char*> list;
        for (const auto& argument : arguments) list.push_back(argument.c_str());
        list.push_back(nullptr);
        return dos::execute(program.c_str(), list.data());
    }
};

TEST_F(DosExecute, ArgumentsReachTheProgramLiterally) {
    // Unquoted, a shell would expand or split nearly every part of this name.
    const std::string odd = "My $HOME 'it' \"q\" `x` *.txt";
    file("T/" + odd, "odd");
    ASSERT_EQ(configure(), "");
    const std::string alias = dosfs::shortNameOf(odd);
    // Three kinds of DOS path: an existing file becomes its host path, a missing file in an
    // existing directory gets that directory's host path plus the name as given, and one on the
    // unmapped drive Q: stays as it is.
    EXPECT_EQ(run("C:\\BIN\\RECORD.COM", {"C:\\T\\" + alias, "-n", "a b", "$PATH", "C:\\T\\NEW.TXT", "Q:\\X"}), 0);
    EXPECT_EQ(readFile(host("record.txt")),
              "6\n" + host("T/" + odd) + "\n-n\na b\n$PATH\n" + host("T/NEW.TXT") + "\nQ:\\X\n");
    EXPECT_EQ(runLines(), (std::vector<std::string>{"run: " + host("BIN/record.com") + " " + host("T/" + odd) +
                                                    " -n a b $PATH " + host("T/NEW.TXT") + " Q:\\\\X"}));
}

TEST_F(DosExecute, RunLinesEscapeControlCharactersAndBackslashes) {
    // Written raw, the line break in this name would begin a new line that looks like a screen
    // header of the screen file.
    const std::string forged = "x\n--- screen 9 rows 25 cursor off end ---\n\ty\x01\\";
    file("T/" + forged, "odd");
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(run("C:\\BIN\\RECORD.COM", {"C:\\T\\" + dosfs::shortNameOf(forged), "a\x7f"}), 0);
    EXPECT_EQ(readFile(host("record.txt")), "2\n" + host("T/" + forged) + "\na\x7f\n"); // the program gets them whole
    // The raw text is compared, not the parsed lines, to show that the whole run takes one line: a
    // line break becomes \n, byte 7F becomes \x7F and a backslash is doubled.
    const std::string text = readFile(screenFile);
    EXPECT_EQ(text, "run: " + host("BIN/record.com") + " " + host("T/") +
                        "x\\n--- screen 9 rows 25 cursor off end ---\\n\\ty\\x01\\\\ a\\x7F\n");
}

// GLANCE.COM stands for the pager in $PAGER, then less, then more, each looked up along PATH.
// Every script writes its own name first, so the record tells which one ran.
TEST_F(DosExecute, GlanceRunsTheUsersPager) {
    const std::string odd = "my file 'q' \"d\" $x ;y.txt";
    file("T/" + odd, "odd");
    script("BIN/my pager", "#!/bin/sh\nprintf '%s\\n' pager \"$#\" \"$@\" > '" + host("record.txt") + "'\n");
    script("BIN/less", "#!/bin/sh\nprintf '%s\\n' less \"$#\" \"$@\" > '" + host("record.txt") + "'\n");
    script("MORE/more", "#!/bin/sh\nprintf '%s\\n' more \"$#\" \"$@\" > '" + host("record.txt") + "'\n");
    ASSERT_EQ(configure(), "");
    const std::string file = "C:\\T\\" + dosfs::shortNameOf(odd);
    const std::string savedPager = std::getenv("PAGER") ? std::getenv("PAGER") : "";
    struct Case {
        const char* path;   // PATH: the directories under the drive
        const char* pager;  // null: unset
        const char* program;
        std::string record; // what the program got
    };
    const std::string target = host("T/" + odd);
    // In the fourth case $PAGER is split by quotes and backslashes into a program and three
    // arguments, with $HOME left unexpanded; the file makes the fourth. A pager that can't be
    // found or parsed gives way to less or more.
    const Case cases[] = {
        {"BIN:MORE", nullptr, "GLANCE.COM", "less\n1\n" + target + "\n"},
        {"BIN:MORE", "", "C:\\UTILS\\GLANCE.COM", "less\n1\n" + target + "\n"},
        {"MORE", nullptr, "glance.com", "more\n1\n" + target + "\n"},
        {"BIN:MORE", "'my pager' -R \"-P x y\" \\$HOME", "GLANCE.COM", "pager\n4\n-R\n-P x y\n$HOME\n" + target + "\n"},
        {"MORE", "'BIN/my pager' -x", "GLANCE.COM", "more\n1\n" + target + "\n"}, // relative: not looked up
        {"BIN:MORE", "no-such-pager -x", "GLANCE.COM", "less\n1\n" + target + "\n"},
        {"BIN:MORE", "'unclosed -x", "GLANCE.COM", "less\n1\n" + target + "\n"},
    };
    for (const Case& c : cases) {
        std::string path;
        // Puts the drive's host directory before each part: "BIN:MORE" becomes two absolute
        // directories. The last part has no colon, so it is taken whole and the empty rest ends
        // the loop.
        for (std::string_view rest = c.path; !rest.empty();) {
            const size_t colon = rest.find(':');
            path += (path.empty() ? "" : ":") + host(std::string(rest.substr(0, colon)));
            rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        }
        setenv("PATH", path.c_str(), 1);
        if (c.pager) setenv("PAGER", c.pager, 1);
        else unsetenv("PAGER");
        // Without this, the record of the previous case could pass for this one's.
        unlink(host("record.txt").c_str());
        EXPECT_EQ(run(c.program, {file}), 0) << c.program << " " << (c.pager ? c.pager : "(unset)");
        EXPECT_EQ(readFile(host("record.txt")), c.record) << (c.pager ? c.pager : "(unset)");
    }
    // An absolute $PAGER needs no PATH; none at all: not found, nothing run.
    setenv("PAGER", ("'" + host("BIN/my pager") + "' -S").c_str(), 1);
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(run("GLANCE.COM", {file}), 0);
    EXPECT_EQ(readFile(host("record.txt")), "pager\n2\n-S\n" + target + "\n");
    EXPECT_EQ(runLines().back(), "run: " + host("BIN/my pager") + " -S " + target);
    unsetenv("PAGER");
    const size_t before = runLines().size();
    EXPECT_EQ(run("GLANCE.COM", {file}), dos::ErrorFileNotFound);
    EXPECT_EQ(runLines().size(), before);
    // TearDown doesn't restore PAGER, so the test does it itself.
    if (savedPager.empty()) unsetenv("PAGER");
    else setenv("PAGER", savedPager.c_str(), 1);
}

TEST_F(DosExecute, WhereProgramsAreLookedFor) {
    script("BIN/tool", "#!/bin/sh\necho tool > '" + host("ran.txt") + "'\n");
    script("HERE/local.exe", "#!/bin/sh\necho local > '" + host("ran.txt") + "'\n");
    script("BIN/notexec.com", "#!/bin/sh\necho no > '" + host("ran.txt") + "'\n", 0644);
    // The current directory is chosen before configure, so that HERE is the DOS current directory
    // when LOCAL is looked up.
    ASSERT_EQ(chdir(host("HERE").c_str()), 0);
    ASSERT_EQ(configure(), "");
    // The search has to get past a missing directory and an empty element to reach BIN.
    setenv("PATH", ("/nonexistent::" + host("BIN")).c_str(), 1);
    struct Case {
        std::string program;
        std::string ran; // "" = not found
    };
    const std::vector<Case> cases = {
        {"RECORD.COM", "BIN/record.com"}, // along PATH, in lower case
        {"RECORD", "BIN/record.com"},     // .COM appended
        {"TOOL", "BIN/tool"},
        {"LOCAL", "HERE/local.exe"},      // the current directory first, .EXE appended
        {"C:\\HERE\\LOCAL.EXE", "HERE/local.exe"},
        {"C:\\BIN\\TOOL", "BIN/tool"},
        {"C:\\HERE\\TOOL", ""},           // a directory part: only there
        {"RECORD.EXE", ""},               // an extension: only that name
        {"NOTEXEC.COM", ""},
        {"NOSUCH", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        unlink(host("ran.txt").c_str());
        const size_t before = runLines().size();
        int status = run(c.program, {});
        auto lines = runLines();
        if (c.ran.empty()) {
            EXPECT_EQ(status, dos::ErrorFileNotFound) << c.program;
            EXPECT_EQ(lines.size(), before) << c.program;
        } else {
            EXPECT_EQ(status, 0) << c.program;
            ASSERT_EQ(lines.size(), before + 1) << c.program;
            EXPECT_EQ(lines.back(), "run: " + host(c.ran)) << c.program;
        }
    }
    EXPECT_FALSE(testsupport::fileExists(host("ran.txt"))); // the last ones ran nothing
}

TEST_F(DosExecute, CommandInterpreterRunsTheUsersShell) {
    // Appends instead of overwriting, so three runs without arguments leave three lines of 0.
    script("BIN/fake-shell", "#!/bin/sh\necho \"$#\" >> '" + host("shell.txt") + "'\n");
    ASSERT_EQ(configure(), "");
    setenv("SHELL", host("BIN/fake-shell").c_str(), 1);
    for (const std::string name : {"COMMAND.COM", "C:\\DOS\\COMMAND.COM", "c:command.com"})
        EXPECT_EQ(dos::execute(name.c_str(), nullptr), 0) << name;
    EXPECT_EQ(readFile(host("shell.txt")), "0\n0\n0\n");
    EXPECT_EQ(runLines().size(), 3u);
    EXPECT_EQ(runLines()[0], "run: " + host("BIN/fake-shell"));

    unsetenv("SHELL");
    // /bin/sh with standard input at its end returns at once.
    int savedInput = dup(0);
    int empty = open("/dev/null", O_RDONLY);
    ASSERT_GE(empty, 0);
    dup2(empty, 0);
    int status = dos::execute("COMMAND.COM", nullptr);
    // Standard input is put back before anything is checked, and its copy is closed only
    // afterwards.
    dup2(savedInput, 0);
    close(savedInput);
    close(empty);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runLines().back(), "run: /bin/sh");
}

} // namespace
