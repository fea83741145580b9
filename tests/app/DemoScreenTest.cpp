// The screen README shows is the one the demo tree gives, cell for cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using testsupport::RunResult;

namespace {

std::string withoutTrailingBlanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The lines of the first block of README after the text that introduces it.
std::vector<std::string> readmeBlockAfter(const std::string& introduction) {
    const std::string readme = testsupport::readFile(TWINHUNT_SOURCE_DIR "/README.md");
    const size_t introduced = readme.find(introduction);
    if (introduced == std::string::npos) return {};
    const size_t open = readme.find("```\n", introduced);
    const size_t close = readme.find("\n```", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    std::vector<std::string> lines;
    std::istringstream block(readme.substr(open + 4, close - open - 4));
    for (std::string line; std::getline(block, line);) lines.push_back(withoutTrailingBlanks(line));
    return lines;
}

} // namespace

TEST(DemoScreen, TheReadmeShowsWhatTheDemoShows) {
    const std::vector<std::string> shown = readmeBlockAfter("The main screen of a build of the demo tree");
    ASSERT_EQ(shown.size(), 25u) << "README's screen of the demo";
    testsupport::TempDir scratch;
    const std::string tree = scratch / "tree";
    ASSERT_EQ(std::system(("'" TWINHUNT_SOURCE_DIR "/bench/make-tree.sh' --demo '" + tree + "'").c_str()), 0);
    // As README says it was taken: the tree as drive C:, the default settings, a first build.
    testsupport::RunOptions options;
    options.arguments = {"C:\\"};
    options.keys = "Down Down Space Esc";
    options.home = scratch / "home";
    testsupport::makeDirectories(options.home);
    options.workingDirectory = tree;
    options.environment["TWINHUNT_DRIVES"] = "C=" + tree;
    const RunResult result = testsupport::runTwinHunt(options);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_GE(result.screens.size(), 4u);
    const auto& screen = result.screens[3]; // after Space, before Esc
    ASSERT_EQ(screen.rows, 25);
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(withoutTrailingBlanks(screen.row(r)), shown[static_cast<size_t>(r)]) << "row " << r;
}
