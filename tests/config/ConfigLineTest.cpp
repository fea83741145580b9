#include "config/ConfigLine.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

TEST(ConfigLine, SplitsKeyAndValue) {
    struct Case {
        const char* line;
        bool isSetting;
        const char* key;
        const char* value;
    };
    // Spaces are dropped only at the end of the value: " LIST.COM" keeps its leading space,
    // "Viewer " the one before the equals sign, and a trailing tab stays.
    const Case cases[] = {
        {"Viewer=GLANCE.COM\n", true, "Viewer", "GLANCE.COM"},
        {"viewer=glance.com", true, "viewer", "glance.com"},
        {"Viewer= LIST.COM\n", true, "Viewer", " LIST.COM"},
        {"Viewer=LIST.COM   ; the viewer\n", true, "Viewer", "LIST.COM"},
        {"Viewer=LIST.COM;comment\n", true, "Viewer", "LIST.COM"},
        {"SearchDirectories=C:\\ D:\\DOS  \n", true, "SearchDirectories", "C:\\ D:\\DOS"},
        {"Viewer=\n", true, "Viewer", ""},
        {"Viewer=a=b==c\n", true, "Viewer", "a=b==c"},
        {"Viewer =X\n", true, "Viewer ", "X"},
        {"  Viewer=X\n", true, "  Viewer", "X"},
        {"Viewer=X\t\n", true, "Viewer", "X\t"},
        {"=X\n", true, "", "X"},
        {"Viewer=X\n\n", true, "Viewer", "X\n"}, // only one line feed belongs to the line
        {"[Colours]\n", false, "", ""},
        {"; Viewer=X\n", false, "", ""},
        {"ScreenMode;=EGAVGA\n", false, "", ""},
        {"     \n", false, "", ""},
        {"\n", false, "", ""},
        {"", false, "", ""},
        {"just text\n", false, "", ""},
    };
    for (const Case& c : cases) {
        ConfigLine line = parseConfigLine(c.line);
        EXPECT_EQ(line.isSetting, c.isSetting) << c.line;
        EXPECT_EQ(line.key, c.key) << c.line;
        EXPECT_EQ(line.value, c.value) << c.line;
    }
    EXPECT_FALSE(parseConfigLine(nullptr).isSetting);
}

} // namespace
