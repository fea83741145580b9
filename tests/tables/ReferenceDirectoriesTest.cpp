// The reference directories read back from a build's log, and which
// directories lie in them.
#include <gtest/gtest.h>

#include "tables/ReferenceDirectories.h"
#include "tables/TablesLog.h"

using namespace tables;

TEST(ReferenceDirectories, ReadFromTheLogLinesOfTheirOwn) {
    // The DOS name ends before the host path in parentheses, and that path may hold parentheses
    // itself, as "keep (old) dir" does. The prefix has to open its line, and an empty name adds
    // nothing.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"Build of 2027-01-03 20:00:00\n"
         "Search directory: C:\\TREE (/t/TREE)\n"
         "Reference directory: C:\\TREE\\KEEP (/t/TREE/keep (old) dir)\n"
         "Reference directory: D:\\ (/srv)\n"
         "Directories searched: 3\n",
         {"C:\\TREE\\KEEP", "D:\\"}},
        // The last line without its line end; a line that only mentions one.
        {"not a Reference directory: C:\\X (/x)\nReference directory: C:\\A (/a)", {"C:\\A"}},
        {"Reference directory: \n", {}},
    };
    for (const auto& [log, references] : cases) EXPECT_EQ(parseTablesLog(log).referenceDirectories, references) << log;
}

TEST(ReferenceDirectories, ADirectoryLiesInOneOnWholePathParts) {
    const std::vector<std::string> references = {"C:\\KEEP", "D:\\", "C:\\A\\B"};
    const std::pair<const char*, bool> cases[] = {
        {"C:\\KEEP\\", true},     {"C:\\KEEP\\OLD\\", true}, {"C:\\KEEPER\\", false}, {"C:\\", false},
        {"D:\\", true},           {"D:\\ANY\\", true},       {"C:\\A\\", false},      {"C:\\A\\B\\C\\", true},
        {"C:\\A\\BC\\", false},   {"E:\\KEEP\\", false},
    };
    for (const auto& [directory, inside] : cases)
        EXPECT_EQ(liesInReference(directory, references), inside) << directory;
    // With no references, no directory lies in one.
    EXPECT_FALSE(liesInReference("C:\\KEEP\\", {}));
}
