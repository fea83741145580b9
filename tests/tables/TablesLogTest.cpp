// DUPES.LOG read back: the search directories of the build, as the build
// wrote them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/TablesLog.h"

using namespace tables;

namespace {

// One search directory as a case wants it, with the identity laid flat. When identityKnown is
// false, device and inode are zero fillers that the test does not compare.
struct Expected {
    std::string dosForm;
    std::string hostPath;
    bool identityKnown;
    uint64_t device;
    uint64_t inode;
};

} // namespace

TEST(TablesLog, SearchDirectoriesOfTheText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> directories;
    };
    // The texts are C++ literals, so a doubled backslash here is a single one in the log. The
    // whole log has a "Search directory:" in mid-line, which must not count, and a device of 2^64
    // - 1, which needs the full unsigned 64-bit range. In "/home/me/Photos (2024) ..." the inner
    // brackets belong to the path, so only the last ")" closes it. An identity of "12x 4" leaves
    // C:\B in the list without one, and the final "5 6" counts though no newline ends it.
    const Case cases[] = {
        {"empty", "", {}},
        {"a whole log",
         "Build of 2027-01-03 20:00:00\n"
         "Search directory: C:\\TREE (/home/me/tree)\n"
         "Search directory device and inode: 2049 131074\n"
         "Search directory: D:\\ (/mnt/d)\n"
         "Search directory device and inode: 18446744073709551615 7\n"
         "Directories searched: 3\n"
         "Passed over: 1\n"
         "too deep for a DOS path: /home/me/tree/Search directory: X (/y)\n",
         {{"C:\\TREE", "/home/me/tree", true, 2049, 131074}, {"D:\\", "/mnt/d", true, 18446744073709551615ull, 7}}},
        {"an earlier version's: no identities",
         "Search directory: C:\\A (/a)\nSearch directory: C:\\B (/b)\nFiles recorded: 2\n",
         {{"C:\\A", "/a", false, 0, 0}, {"C:\\B", "/b", false, 0, 0}}},
        {"host paths with spaces, brackets and escapes",
         "Search directory: C:\\PHOTOS~1 (/home/me/Photos (2024) \\\\x\\xE9\\n)\n",
         {{"C:\\PHOTOS~1", "/home/me/Photos (2024) \\x\xE9\n", false, 0, 0}}},
        {"an identity only right after its directory",
         "Search directory device and inode: 1 2\nSearch directory: C:\\A (/a)\nFiles recorded: 2\n"
         "Search directory device and inode: 3 4\n",
         {{"C:\\A", "/a", false, 0, 0}}},
        {"malformed lines add nothing",
         "Search directory: C:\\A\nSearch directory:  (/a)\nSearch directory: C:\\B (/b)\n"
         "Search directory device and inode: 12x 4\nSearch directory: C:\\C (/c)\n"
         "Search directory device and inode: 5 6",
         {{"C:\\B", "/b", false, 0, 0}, {"C:\\C", "/c", true, 5, 6}}},
    };
    for (const Case& c : cases) {
        const TablesLog log = parseTablesLog(c.text);
        // Must be an ASSERT: the loop below indexes the parsed list by the expected count. A
        // mismatch ends the test, so later cases do not run.
        ASSERT_EQ(log.searchDirectories.size(), c.directories.size()) << c.name;
        for (size_t i = 0; i < c.directories.size(); ++i) {
            const TablesLog::SearchDirectory& got = log.searchDirectories[i];
            const Expected& want = c.directories[i];
            EXPECT_EQ(got.dosForm, want.dosForm) << c.name;
            EXPECT_EQ(got.hostPath, want.hostPath) << c.name;
            EXPECT_EQ(got.identityKnown, want.identityKnown) << c.name;
            if (want.identityKnown) {
                EXPECT_EQ(got.identity.device, want.device) << c.name;
                EXPECT_EQ(got.identity.inode, want.inode) << c.name;
            }
        }
    }
}

TEST(TablesLog, UnescapedText) {
    // Decoding goes left to right, once: in \\xE9 the first two backslashes become one, and the
    // xE9 left over is plain text. Hex digits may be of either case.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\\\\b", "a\\b"},
        {"\\n\\t", "\n\t"},
        {"\\xE9\\x1b", "\xE9\x1b"},
        {"\\\\xE9", "\\xE9"},
        {"\\xZ1 \\q end\\", "\\xZ1 \\q end\\"}, // not escapes: as they stand
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(unescapedText(text), bytes) << text;
}
