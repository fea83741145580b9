// End to end: files of 4 GiB and more (sparse, so they cost no disk) keep
// their whole sizes through a build, in the rows, F8 L and S, the menu's byte
// count and --list.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::RunResult;

namespace {

// BIG.IMG of 5 and 6 GB, HUGE.IMG of 12 GB and 1 byte.
void largeFiles(AppFixture& fixture) {
    const std::pair<const char*, uintmax_t> files[] = {{"TREE/A/BIG.IMG", 5000000000u},
                                                       {"TREE/B/BIG.IMG", 6000000000u},
                                                       {"TREE/A/HUGE.IMG", 12000000000u},
                                                       {"TREE/B/HUGE.IMG", 1}};
    for (const auto& [path, size] : files) {
        fixture.file(path, "");
        std::filesystem::resize_file(fixture.host(path), size);
    }
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
}

// The --list line of a file: its state and size.
std::string stateAndSize(const std::string& listing, const std::string& dosPath) {
    const std::string escaped = "C:\\\\TREE\\\\" + dosPath;
    const size_t at = listing.find("\t" + escaped + "\t");
    if (at == std::string::npos) return "not listed";
    const size_t start = listing.rfind('\n', at) + 1; // npos + 1 is the start
    const std::string line = listing.substr(start, at - start);
    // group, state, size, modified
    const size_t state = line.find('\t') + 1;
    const size_t size = line.find('\t', state) + 1;
    return line.substr(state, size - state) + line.substr(size, line.find('\t', size) - size);
}

} // namespace

TEST(LargeFiles, WholeSizesInRowsTagsAndTheListing) {
    AppFixture fixture;
    largeFiles(fixture);
    const RunResult built = fixture.run("Esc");
    ASSERT_EQ(built.exitStatus, 0) << built.standardError;
    EXPECT_EQ(testsupport::readFile(fixture.home() + "/DUPES.INO").size(), 4u * 24);
    // A row shows a size in bytes while it fits 10 columns, else in MiB.
    for (const char* row : {"BIG.IMG  ", " 5000000000", " 6000000000", "HUGE.IMG  ", "    11444M", "          1"})
        EXPECT_TRUE(built.anyScreenContains(row)) << row;

    // L keeps the larger of each name, and the menu counts the others' bytes.
    const RunResult largest = fixture.run("F8 l F8 Esc Esc");
    ASSERT_EQ(largest.exitStatus, 0) << largest.standardError;
    EXPECT_TRUE(largest.anyScreenContains("5,000,000,001")) << largest.lastScreen().row(6);
    std::string listing = fixture.listTables().standardOutput;
    EXPECT_EQ(stateAndSize(listing, "A\\\\BIG.IMG"), "tagged\t5000000000") << listing;
    EXPECT_EQ(stateAndSize(listing, "B\\\\BIG.IMG"), "\t6000000000") << listing;
    EXPECT_EQ(stateAndSize(listing, "A\\\\HUGE.IMG"), "\t12000000000") << listing;
    EXPECT_EQ(stateAndSize(listing, "B\\\\HUGE.IMG"), "tagged\t1") << listing;

    // S keeps the smaller.
    const RunResult smallest = fixture.run("F8 s F8 Esc Esc");
    ASSERT_EQ(smallest.exitStatus, 0) << smallest.standardError;
    EXPECT_TRUE(smallest.anyScreenContains("18,000,000,000")) << smallest.lastScreen().row(6);
    listing = fixture.listTables().standardOutput;
    EXPECT_EQ(stateAndSize(listing, "A\\\\BIG.IMG"), "\t5000000000") << listing;
    EXPECT_EQ(stateAndSize(listing, "B\\\\BIG.IMG"), "tagged\t6000000000") << listing;
    EXPECT_EQ(stateAndSize(listing, "A\\\\HUGE.IMG"), "tagged\t12000000000") << listing;
}
