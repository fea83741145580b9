/*
 * Runs isDeletablePath over a table of DOS paths. A path passes with a drive letter, a colon, a
 * backslash and then non-empty names, free of wildcards, dot directories and control characters.
 */
#include <gtest/gtest.h>

#include "list/DeletablePath.h"

using namespace list;

TEST(DeletablePath, OnlyWholePathsToAFile) {
    struct Case {
        const char* path;
        bool deletable;
    };
    const Case cases[] = {
        {"C:\\DOS\\FORMAT.COM", true},
        {"C:\\README", true},
        {"d:\\A\\B\\C.TXT", true},
        {"C:\\A~B$!.TXT", true},
        // What a missing or damaged directory would leave.
        {"", false},
        {"README", false},
        {"C:README", false},
        {"C:\\", false},
        {"C:\\DOS\\", false},
        {"\\DOS\\FORMAT.COM", false},
        {"1:\\A.TXT", false},
        {"C:\\DOS\\\\FORMAT.COM", false},
        {"C:\\..\\FORMAT.COM", false},
        {"C:\\DOS\\.\\FORMAT.COM", false},
        {"C:\\DOS\\..", false},
        {"C:\\DOS\\*.*", false},
        {"C:\\DOS\\FORMAT.CO?", false},
        {"C:\\DOS/FORMAT.COM", false},
        {"C:\\DOS\\C:FORMAT.COM", false},
        {"C:\\DOS\\FOR\x01MAT.COM", false},
        {"C:\\DOS\\..FOO", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isDeletablePath(c.path), c.deletable) << c.path;
    // Null can't be written as "no path" in the table's sense, so it is checked apart; it must be
    // refused like the empty string.
    EXPECT_FALSE(isDeletablePath(nullptr));
}
