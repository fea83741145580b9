#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/ArgumentList.h"

using cmdline::ArgumentList;

namespace {

struct CommandLine {
    std::vector<std::string> words;
    std::vector<char*> vector;
    explicit CommandLine(std::vector<std::string> arguments) : words(std::move(arguments)) {
        // The path goes in before any pointer is taken: inserting moves the strings, which would
        // leave earlier pointers dangling.
        words.insert(words.begin(), "C:\\TOOLS\\TWINHUNT.EXE");
        for (auto& word : words) vector.push_back(word.data());
        vector.push_back(nullptr);
    }
    ArgumentList list() { return ArgumentList(static_cast<int>(words.size()), vector.data()); }
};

} // namespace

TEST(ArgumentList, HelpSwitches) {
    struct Case {
        std::vector<std::string> arguments;
        bool help;
    };
    // The slash or dash must be the word's first character, with the letter right after it: /?more
    // counts, x/? doesn't.
    const Case cases[] = {
        {{"/?"}, true},         {{"-?"}, true},        {{"C:\\", "/?"}, true}, {{"/?more"}, true},
        {{"?"}, false},         {{"/H"}, false},       {{"-h"}, false},        {{"C:\\?"}, false},
        {{}, false},            {{"", "x/?"}, false},
    };
    for (const Case& c : cases) {
        CommandLine line(c.arguments);
        ArgumentList list = line.list();
        EXPECT_EQ(list.hasOption('?'), c.help) << (c.arguments.empty() ? "(none)" : c.arguments.back());
    }
}

TEST(ArgumentList, FindOptionCopiesTheTextAfterTheLetter) {
    CommandLine line({"C:\\DOS", "-xvalue", "/xsecond"});
    ArgumentList list = line.list();
    char output[8] = "garbage";
    // The first matching word wins, so /xsecond is passed over.
    const char* found = list.findOption('x', output, sizeof output);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, "value");
    EXPECT_STREQ(output, "value");
    // A miss also empties the output, so the earlier "value" can't be taken for a result.
    EXPECT_EQ(list.findOption('X', output, sizeof output), nullptr); // letters match exactly
    EXPECT_STREQ(output, "");

    CommandLine longLine({"-xabcdefghijkl"});
    ArgumentList longList = longLine.list();
    longList.findOption('x', output, sizeof output);
    EXPECT_STREQ(output, "abcdefg"); // cut to the output's size
}

TEST(ArgumentList, ArgumentsAfterTheProgramPath) {
    CommandLine line({"C:\\", "/?", "D:\\DOS"});
    ArgumentList list = line.list();
    EXPECT_STREQ(list.programPath(), "C:\\TOOLS\\TWINHUNT.EXE");
    // The program path isn't counted, but switches are.
    ASSERT_EQ(list.argumentCount(), 3);
    EXPECT_STREQ(list.argumentAt(0), "C:\\");
    EXPECT_STREQ(list.argumentAt(1), "/?");
    EXPECT_STREQ(list.argumentAt(2), "D:\\DOS");
}
