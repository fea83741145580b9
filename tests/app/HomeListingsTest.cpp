// How often a run reads the names of the program's directory: the names it
// holds follow its own changes there (a build's temporary files, new tables,
// their commit), so they are read again only when something else changed the
// directory, and a start reads them once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;

namespace {

// The listings of the program's directory in one run of the keys.
size_t homeListings(AppFixture& fixture, const std::string& keys, const std::vector<std::string>& arguments,
                    testsupport::RunResult& result) {
    const std::string log = fixture.drive() + "/listings.log";
    testsupport::writeFile(log, "");
    testsupport::Environment environment = testsupport::preloadedCallHooks();
    environment.emplace_back("CALLHOOK_LISTINGS", fixture.home() + "|" + log);
    result = fixture.run(keys, arguments, environment);
    const std::string lines = testsupport::readFile(log);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

} // namespace

TEST(HomeListings, ABuildListsTheProgramsDirectoryAtMostFiveTimesAStartOnce) {
    AppFixture fixture;
    fixture.pairs(20, "F", 3);
    // Names of the program's directory that only its listing can name: an
    // alias, and a case variant of a table's temporary name.
    fixture.file("HOME/My Notes.txt", "notes");
    fixture.file("HOME/dupes_dat.tmp2", "other");
    struct Case {
        const char* name;
        const char* keys;
        bool build;
        size_t most;
    };
    const Case cases[] = {
        {"first build", "Esc", true, 5}, {"build over existing tables", "y Esc", true, 5}, {"start", "Down End Esc", false, 1}};
    for (const Case& c : cases) {
        testsupport::RunResult result;
        const std::vector<std::string> arguments = c.build ? std::vector<std::string>{fixture.host("TREE")}
                                                           : std::vector<std::string>{};
        const size_t listings = homeListings(fixture, c.keys, arguments, result);
        EXPECT_EQ(result.exitStatus, 0) << c.name << ": " << result.standardError;
        EXPECT_GE(listings, 1u) << c.name << ": the hook saw no listing";
        EXPECT_LE(listings, c.most) << c.name;
        EXPECT_TRUE(fixture.tablesPresent()) << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/My Notes.txt"), "notes") << c.name;
        EXPECT_EQ(testsupport::readFile(fixture.home() + "/dupes_dat.tmp2"), "other") << c.name;
        EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_IDX.TMP")) << c.name;
    }
}
