// How often a build reads the names of the program's directory: the names
// it holds follow the build's own changes there (temporary files, new
// tables, their commit), so they are read again only when something else
// changed the directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;

namespace {

// The listings of the program's directory in one run of the keys.
size_t homeListings(AppFixture& fixture, const std::string& keys, testsupport::RunResult& result) {
    const std::string log = fixture.drive() + "/listings.log";
    testsupport::writeFile(log, "");
    testsupport::Environment environment = testsupport::preloadedCallHooks();
    environment.emplace_back("CALLHOOK_LISTINGS", fixture.home() + "|" + log);
    result = fixture.run(keys, {fixture.host("TREE")}, environment);
    const std::string lines = testsupport::readFile(log);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

} // namespace

TEST(HomeListings, ABuildListsTheProgramsDirectoryAtMostFiveTimes) {
    AppFixture fixture;
    fixture.pairs(20, "F", 3);
    // Names of the program's directory that only its listing can name: an
    // alias, and a case variant of a table's temporary name.
    fixture.file("HOME/My Notes.txt", "notes");
    fixture.file("HOME/dupes_dat.tmp2", "other");
    struct Case {
        const char* name;
        const char* keys;
    };
    const Case cases[] = {{"first build", "Esc"}, {"build over existing tables", "y Esc"}};
    for (const Case& c : cases) {
        testsupport::RunResult result;
        const size_t listings = homeListings(fixture, c.keys, result);
        EXPECT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_GE(listings, 1u) << c.name << ": the hook saw no listing";
        EXPECT_LE(listings, 5u) << c.name;
        EXPECT_TRUE(fixture.tablesPresent()) << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/My Notes.txt"), "notes") << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/dupes_dat.tmp2"), "other") << c.name;
        EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_IDX.TMP")) << c.name;
    }
}
