/*
 * Checks the text and bit rules behind a DOS directory search: matching a name against a wildcard,
 * an entry's attributes against a search mask, and splitting a path into drive and components.
 * Each test runs a table of inputs with their expected results through one function, without
 * touching a disk, so a new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include "platform/DosServices.h"
#include "platform/dos/AttributeMask.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/WildcardMatch.h"

using namespace dos;

TEST(DosWildcard, MatchesLikeDirectoryEntries) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"*.*", "README.TXT", true},   {"*.*", "README", true},      {"*.*", ".", true},
        {"*.*", "..", true},           {"*", "README", true},        {"*", "README.TXT", false},
        {"*.", "README", true},        {"*.TXT", "README.TXT", true}, {"*.txt", "README.TXT", true},
        {"*.TXT", "README.TX", false}, {"R*.T?T", "README.TXT", true}, {"R*.T?T", "README.TOT", true},
        {"?????", "ABC", true},        {"???", "ABCD", false},        {"A?C", "ABC", true},
        {"A?C", "AC", false},          {"*ME.TXT", "NOTME.TXT", true}, // '*' ends the part: the rest counts not
        {"B~*.*", "B~JHZG88", true},   {"*.G?", "A~7W8GET.GZ", true}, {"*.??", "A.B", true},
        {"?", "A", true},              {"?", "AB", false},
    };
    for (const auto& [pattern, name, expected] : cases)
        EXPECT_EQ(dosfs::matchesWildcard(pattern, name), expected) << pattern << " ~ " << name;
}

TEST(DosAttributeMask, PlainEntriesAlwaysOthersByTheirBits) {
    const uint8_t file = AttributeArchive, readOnly = AttributeArchive | AttributeReadOnly;
    const uint8_t hidden = AttributeArchive | AttributeHidden, system = AttributeArchive | AttributeSystem;
    const uint8_t directory = AttributeDirectory, hiddenDirectory = AttributeDirectory | AttributeHidden;
    const uint8_t systemDirectory = AttributeDirectory | AttributeSystem;
    struct Case {
        uint8_t mask;
        std::vector<std::pair<uint8_t, bool>> entries;
    };
    // Hidden, system and directory entries need each of those bits in the mask: 0x10 finds a plain
    // directory but not a hidden one, which takes 0x02 as well, as in 0x16. Read-only and archive
    // bits never keep an entry out, even with mask 0x00. 0x08 alone finds neither files nor
    // directories, yet within 0x3f it does no harm.
    const std::vector<Case> cases = {
        {0x27, {{file, true}, {readOnly, true}, {hidden, true}, {system, true}, {directory, false},
                {hiddenDirectory, false}}},
        {0x10, {{file, true}, {readOnly, true}, {hidden, false}, {system, false}, {directory, true},
                {hiddenDirectory, false}, {systemDirectory, false}}},
        {0x00, {{file, true}, {readOnly, true}, {hidden, false}, {directory, false}}},
        {0x16, {{hiddenDirectory, true}, {systemDirectory, true}, {file, true}}},
        {0x08, {{file, false}, {directory, false}}},
        {0x3f, {{file, true}, {hiddenDirectory, true}, {systemDirectory, true}}},
    };
    // The casts to int make a failure print numbers; a uint8_t would come out as a character.
    for (const auto& c : cases)
        for (const auto& [attribute, expected] : c.entries)
            EXPECT_EQ(dosfs::matchesAttributeMask(attribute, c.mask), expected)
                << "mask " << int(c.mask) << " attribute " << int(attribute);
}

TEST(DosPathParse, DriveRootAndComponents) {
    struct Case {
        std::string text;
        // Counted from 0 for A, so C is 2; -1 when the text names no drive.
        int drive;
        bool absolute;
        std::vector<std::string> components;
        // Can't be told from the components: C:\A\. and C:\A both give just A, but only the second
        // ends in a name.
        bool endsInName;
    };
    // Empty and . components are dropped, while .. is kept for the caller to resolve. Letter case
    // stays as written.
    const std::vector<Case> cases = {
        {"C:\\DOS\\EDIT.COM", 2, true, {"DOS", "EDIT.COM"}, true},
        {"c:/dos/edit.com", 2, true, {"dos", "edit.com"}, true},
        {"D:", 3, false, {}, false},
        {"D:\\", 3, true, {}, false},
        {"tools\\*.*", -1, false, {"tools", "*.*"}, true},
        {"\\A\\\\B\\.\\C\\", -1, true, {"A", "B", "C"}, false},
        {"A:..\\X", 0, false, {"..", "X"}, true},
        {"C:\\A\\..", 2, true, {"A", ".."}, false},
        {"C:\\A\\.", 2, true, {"A"}, false},
        {"", -1, false, {}, false},
        {"1:\\X", 26, true, {"X"}, true},
        {"C:\\My Documents/Report 2024.txt", 2, true, {"My Documents", "Report 2024.txt"}, true},
    };
    for (const auto& c : cases) {
        auto path = dosfs::parseDosPath(c.text);
        EXPECT_EQ(path.drive, c.drive) << c.text;
        EXPECT_EQ(path.absolute, c.absolute) << c.text;
        EXPECT_EQ(path.components, c.components) << c.text;
        EXPECT_EQ(path.endsInName, c.endsInName) << c.text;
    }
}
