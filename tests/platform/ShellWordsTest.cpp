// $PAGER split into words as a shell splits them, without running one.
#include <gtest/gtest.h>

#include "platform/dos/ShellWords.h"

using dosfs::splitShellWords;

TEST(ShellWords, SplitsAsAShellWould) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"less", {"less"}},
        {"  less   -R\t-S  ", {"less", "-R", "-S"}},
        {"", {}},
        {" \t ", {}},
        {"'/opt/my pager/view' -x", {"/opt/my pager/view", "-x"}},
        {"\"/opt/my pager/view\" -x", {"/opt/my pager/view", "-x"}},
        {"my\\ pager", {"my pager"}},
        {"a'b c'd", {"ab cd"}},
        {"''", {""}},
        {"\"\"", {""}},
        {"'it''s'", {"its"}},
        {"\"it's\"", {"it's"}},
        {"'\\n$HOME'", {"\\n$HOME"}},            // single quotes keep everything
        {"\"\\\"q\\\" \\\\ \\$x \\`\"", {"\"q\" \\ $x `"}}, // the four escapes of double quotes
        {"\"\\n\\a\"", {"\\n\\a"}},              // other backslashes stay inside double quotes
        {"\\$HOME ~ *.txt ;x", {"$HOME", "~", "*.txt", ";x"}}, // nothing expanded, no operators
        {"less\\\n-R", {"less-R"}},                // a backslash-newline joins
        {"less\n-R", {"less", "-R"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"stale"};
        EXPECT_TRUE(splitShellWords(c.line, words)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    for (const char* open : {"'less", "\"less", "less \\", "a\"b\\\"", "x'y\"z"}) {
        std::vector<std::string> words;
        EXPECT_FALSE(splitShellWords(open, words)) << open;
    }
}
