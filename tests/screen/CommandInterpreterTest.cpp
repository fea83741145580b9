/*
 * Checks, from a table of names, that the interpreter is recognised in any letter case, either
 * bare or straight after a backslash or drive colon.
 */
#include <gtest/gtest.h>

#include "screen/CommandInterpreter.h"

namespace {

// In the doubled name the first match follows an X, which settles the answer as no despite the
// good last component.
TEST(CommandInterpreterTest, RecognisesTheInterpreterByItsFirstOccurrence) {
    struct Case {
        const char* name;
        bool interpreter;
    };
    const Case cases[] = {
        {"COMMAND.COM", true},
        {"command.com", true},
        {"C:\\DOS\\COMMAND.COM", true},
        {"c:\\dos\\Command.Com", true},
        {"C:COMMAND.COM", true},
        {"\\COMMAND.COM", true},
        {"MYCOMMAND.COM", false},
        {"C:\\DOS\\XCOMMAND.COM", false},
        {"XCOMMAND.COM\\COMMAND.COM", false}, // only the first occurrence counts
        {"COMMAND.EXE", false},
        {"COMMAND", false},
        {"GLANCE.COM", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isCommandInterpreter(c.name), c.interpreter) << c.name;
}

} // namespace
