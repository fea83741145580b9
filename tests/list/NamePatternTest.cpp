// The names the find and tag prompts match, as DIR matches them.
#include <gtest/gtest.h>

#include "list/NamePattern.h"

using namespace list;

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

// Real names as the host spells them (UTF-8) against what the prompt takes
// (code page 437 characters).
TEST(NamePattern, MatchesRealNamesByTheirCharacters) {
    struct Case {
        const char* pattern;
        const char* hostName;
        bool matches;
    };
    const Case cases[] = {
        {"changelog", "changelog.Debian.gz", true},
        {"*.gz", "changelog.Debian.gz", true},      // the extension follows the last dot
        {"*.Debian", "changelog.Debian.gz", false},
        {"caf\x82", "caf\xC3\xA9.txt", true},       // é: 82h at the prompt, C3 A9 on the host
        {"CAF\x82*.TXT", "caf\xC3\xA9.txt", true},
        {"caf?.txt", "caf\xC3\xA9.txt", true},      // '?' is one character, not one byte
        {"caf??.txt", "caf\xC3\xA9.txt", false},
        {"????.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x95.txt", true}, // no glyph: one '?' each
        {"caf\x82", "cafe.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamePattern(c.pattern).matchesRealName(c.hostName), c.matches) << c.pattern << " / " << c.hostName;
}
