// The names the find and tag prompts match, as DIR matches them.
#include <gtest/gtest.h>

#include "list/NamePattern.h"

TEST(NamePattern, MatchesAsDirDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.BAK", "OLD.BAK", true},
        {"*.bak", "OLD.BAK", true},
        {"*.BAK", "OLD.BAT", false},
        {"IMG_0??.JPG", "IMG_012.JPG", true},
        {"IMG_0??.JPG", "IMG_01.JPG", true},   // '?' also takes the padding, as on DOS
        {"IMG_0??.JPG", "IMG_1234.JPG", false},
        {"F004*", "F0042.TXT", true},          // no dot: any extension
        {"F004*", "F0042", true},
        {"F004*", "F005.TXT", false},
        {"F004*.", "F0042.TXT", false},       // a dot with nothing after it: no extension
        {"F004*.", "F0042", true},
        {"F0042", "F0042.TXT", true},          // no '*' or '?': names that begin with it
        {"f0042", "F0042.TXT", true},
        {"F0042.T", "F0042.TXT", true},
        {"F0042", "F004.TXT", false},
        {"README", "READ.ME", false},
        {"*.*", "ANY", true},
        {"*", "A.B", true},
        {"", "A.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamePattern(c.pattern).matches(c.name), c.matches) << c.pattern << " / " << c.name;
}
