/*
 * Checks how host file names become 8.3 DOS names. A plain name is put in upper case; another gets
 * an alias of one prefix character, '~', six hash characters and an extension of up to three.
 * shortNameOf looks at one name by itself, while assignShortNames takes a directory's names in
 * byte order and settles collisions with aliases of suffix 1 and up. Aliases written out in full
 * pin the hash, so a change to it fails here.
 */
#include <gtest/gtest.h>

#include "platform/dos/ShortName.h"
#include "platform/dos/ShortNameAssignment.h"

using dosfs::aliasShortName;
using dosfs::assignShortNames;
using dosfs::isPlainShortName;
using dosfs::shortNameOf;

TEST(DosShortName, NamesAsDosSeesThem) {
    // COM0 and LPT10 are no device names, unlike COM1 and LPT1, and so stay plain. The two
    // spellings of the 2024 report share one alias because the unsuffixed hash ignores letter
    // case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // plain names: themselves in upper case
        {"README.TXT", "README.TXT"},
        {"readme.txt", "README.TXT"},
        {"a", "A"},
        {"12345678.123", "12345678.123"},
        {"{x}~$!.#%&", "{X}~$!.#%&"},
        {"COM0.TXT", "COM0.TXT"},
        {"LPT10", "LPT10"},
        // aliases
        {"Report 2024.txt", "R~ANFPQ1.TXT"},
        {"report 2024.TXT", "R~ANFPQ1.TXT"},
        {"My Document.html", "M~HTLJPU.HTM"},
        {".bashrc", "B~JHZG88"},
        {"archive.tar.gz", "A~7W8GET.GZ"},
    };
    for (const auto& [host, dos] : cases) EXPECT_EQ(shortNameOf(host), dos) << host;
}

TEST(DosShortName, WhatMakesANameNeedAnAlias) {
    // Among the rules broken here: a base of one to eight characters, an extension of one to three
    // after a single dot, no spaces, wildcards or bytes outside ASCII. Device names are refused in
    // either case and with an extension too, as in con.txt.
    const std::vector<std::string> notPlain = {
        "",          "TOOLONGNAME", "NAME.TOOL", "NAME.",      ".EXT",     "A.B.C",   "SP ACE",   "PLUS+",
        "semi;colon", "\xc3\xa9t\xc3\xa9", "tab\t",   "CON",        "con.txt",  "Aux",     "NUL.X",    "PRN",
        "COM1",       "com9.dat",    "LPT1",      "lpt9.txt",   "CLOCK$",   "clock$.x", "a*b",     "q?",
    };
    for (const auto& name : notPlain) EXPECT_FALSE(isPlainShortName(name)) << name;
    for (const std::string name : {"A", "ABCDEFGH.IJK", "x.y", "0", "@^`'()-_.{}~"})
        EXPECT_TRUE(isPlainShortName(name)) << name;
}

TEST(DosShortName, AliasPrefixAndExtension) {
    // The hash part is covered above; here the letters around it.
    const std::vector<std::tuple<std::string, char, std::string>> cases = {
        {"..  hidden name", 'H', ".HID"}, // only a dot at position 0 is no extension dot
        {". hidden", 'H', ""},
        {"   ", '_', ""},
        {"___", '_', ""},
        {"~~9lives.text", '9', ".TEX"},
        {"\xc3\xa9t\xc3\xa9.d\xc3\xa9mo", 'T', ".DMO"}, // only allowed characters count
        {"name.+++", 'N', ""},
        {"name.a b", 'N', ".AB"},
        {".profile", 'P', ""},
        {"x.tar.", 'X', ""},
    };
    // The prefix is the first letter or digit in upper case, or '_' if there is none. The last dot
    // starts the extension: in "..  hidden name" that is the one at position 1, the spaces drop
    // out and HID remains. In "x.tar." nothing follows the last dot, so there is no extension, not
    // even TAR.
    for (const auto& [host, prefix, extension] : cases) {
        std::string alias = aliasShortName(host, 0);
        // This has to stop the test, since substr(8) throws on a shorter string; at exactly eight
        // characters it gives the empty extension.
        ASSERT_GE(alias.size(), 8u) << host;
        EXPECT_EQ(alias[0], prefix) << host;
        EXPECT_EQ(alias[1], '~') << host;
        EXPECT_EQ(alias.substr(8), extension) << host;
        for (size_t i = 2; i < 8; ++i)
            EXPECT_TRUE((alias[i] >= '0' && alias[i] <= '9') || (alias[i] >= 'A' && alias[i] <= 'Z')) << host;
    }
}

TEST(DosShortName, SuffixedAliasesHashTheNameAsItIs) {
    // Suffix 0 ignores letter case, a suffix does not; different suffixes differ.
    EXPECT_EQ(aliasShortName("Long Name.txt", 0), aliasShortName("LONG NAME.TXT", 0));
    // Names that differ only in case share the alias of suffix 0, so a suffixed hash must see the
    // case to tell them apart.
    EXPECT_NE(aliasShortName("Long Name.txt", 1), aliasShortName("LONG NAME.TXT", 1));
    EXPECT_NE(aliasShortName("Long Name.txt", 1), aliasShortName("Long Name.txt", 2));
    EXPECT_NE(aliasShortName("Long Name.txt", 1), aliasShortName("Long Name.txt", 0));
}

TEST(DosShortNameAssignment, CollisionsFollowThePrecedence) {
    struct Case {
        std::vector<std::string> hostNames; // byte order
        std::vector<std::string> expected;  // "" = some suffixed alias
    };
    // Being first in the list is not enough: "Report 2024.txt" sorts before "r~anfpq1.txt", but
    // the plain name wins the contested alias.
    const std::vector<Case> cases = {
        // the host name that is exactly the DOS name keeps it
        {{"README.TXT", "ReadMe.txt", "readme.txt"}, {"README.TXT", "", ""}},
        // else the plain entry that sorts first
        {{"ReadMe.txt", "readme.txt"}, {"README.TXT", ""}},
        // a literal alias-shaped name beats the long name it shadows
        {{"R~ANFPQ1.TXT", "Report 2024.txt"}, {"R~ANFPQ1.TXT", ""}},
        {{"Report 2024.txt", "r~anfpq1.txt"}, {"", "R~ANFPQ1.TXT"}},
        // only long names: the one that sorts first
        {{"Report 2024.txt", "report 2024.TXT"}, {"R~ANFPQ1.TXT", ""}},
    };
    for (const auto& c : cases) {
        auto names = assignShortNames(c.hostNames);
        ASSERT_EQ(names.size(), c.hostNames.size());
        // The set drops duplicates, so equal sizes mean that no two entries share a DOS name.
        std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << c.hostNames[0];
        for (size_t i = 0; i < names.size(); ++i) {
            if (!c.expected[i].empty()) {
                EXPECT_EQ(names[i], c.expected[i]) << c.hostNames[i];
            } else {
                // The loser gets exactly suffix 1, as that alias is free in these lists.
                EXPECT_EQ(names[i], aliasShortName(c.hostNames[i], 1)) << c.hostNames[i];
            }
        }
    }
}

TEST(DosShortNameAssignment, SuffixCountsUpUntilTheNameIsFree) {
    // The first suffixed alias of the second entry is already a host name of the directory.
    const std::string taken = aliasShortName("readme.txt", 1);
    std::vector<std::string> hostNames = {"README.TXT", taken, "readme.txt"};
    // assignShortNames is given its names in byte order; the loop below therefore finds entries by
    // name and not by a fixed index.
    std::sort(hostNames.begin(), hostNames.end());
    auto names = assignShortNames(hostNames);
    for (size_t i = 0; i < hostNames.size(); ++i) {
        if (hostNames[i] == "readme.txt") {
            EXPECT_EQ(names[i], aliasShortName("readme.txt", 2));
        } else {
            EXPECT_EQ(names[i], hostNames[i]);
        }
    }
}

TEST(DosShortNameAssignment, NamesStayWhenSiblingsComeAndGo) {
    const std::vector<std::string> few = {"My Document.html", "archive.tar.gz", "notes.txt"};
    const std::vector<std::string> many = {".bashrc",   "My Document.html", "Report 2024.txt",
                                           "ZZZ.TXT",   "archive.tar.gz",   "archive.tar.gz~",
                                           "notes.txt", "zebra stripes.png"};
    auto before = assignShortNames(few);
    auto after = assignShortNames(many);
    for (size_t i = 0; i < few.size(); ++i) {
        // Each name of the short list is also in the long one, so the search always finds an index
        // to compare.
        auto at = std::find(many.begin(), many.end(), few[i]) - many.begin();
        EXPECT_EQ(before[i], after[static_cast<size_t>(at)]) << few[i];
    }
    // Without a collision an entry has the alias that shortNameOf gives it alone, whatever else is
    // in the directory.
    EXPECT_EQ(after[0], "B~JHZG88");
    EXPECT_EQ(after[1], "M~HTLJPU.HTM");
    EXPECT_EQ(after[2], "R~ANFPQ1.TXT");
}
