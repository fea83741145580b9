// The depth-first walk over the DOS view of a scratch drive.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/BuildFixture.h"
#include "builder/DirectoryWalker.h"
#include "builder/SearchPath.h"

using namespace builder;

namespace {

class RecordingWalker : public DirectoryWalker {
public:
    std::vector<std::string> found; // directory text and name
    void onFileFound(const char* directory, const dos::DirectorySearch& record) override {
        found.push_back(std::string(directory) + record.name());
    }
};

class DirectoryWalk : public buildtest::BuildFixture {
protected:
    // Walks from start as a walk of its own; the search path must come back unchanged.
    int walk(RecordingWalker& walker, const std::string& start) {
        dos::startDirectoryWalk();
        char searchPath[SearchPathSize] = {};
        start.copy(searchPath, SearchPathSize - 1);
        const int result = walker.walk(searchPath, "*.*");
        EXPECT_EQ(std::string(searchPath), start);
        return result;
    }
};

} // namespace

TEST_F(DirectoryWalk, FilesBeforeSubdirectoriesDepthFirst) {
    file("TREE/B.TXT");
    file("TREE/A.TXT");
    file("TREE/Z.TXT");
    file("TREE/SUB/C.TXT");
    file("TREE/SUB/DEEP/D.TXT");
    file("TREE/ZED/E.TXT");
    directory("TREE/EMPTY");
    ASSERT_NO_FATAL_FAILURE(start());

    RecordingWalker walker;
    EXPECT_EQ(walk(walker, "C:\\TREE"), 0);
    const std::vector<std::string> expected = {
        "C:\\TREE\\A.TXT",          "C:\\TREE\\B.TXT", "C:\\TREE\\Z.TXT", "C:\\TREE\\SUB\\C.TXT",
        "C:\\TREE\\SUB\\DEEP\\D.TXT", "C:\\TREE\\ZED\\E.TXT",
    };
    EXPECT_EQ(walker.found, expected);

    // A root given as "C:" (what "C:\A\.." becomes) or "C:\" walks the same tree.
    for (const char* root : {"C:", "C:\\"}) {
        RecordingWalker fromRoot;
        EXPECT_EQ(walk(fromRoot, root), 0);
        ASSERT_EQ(fromRoot.found.size(), expected.size()) << root;
        EXPECT_EQ(fromRoot.found.front(), "C:\\TREE\\A.TXT") << root;
    }
}

TEST_F(DirectoryWalk, HiddenSystemAndDotEntries) {
    file("TREE/.hidden");           // a hidden file: recorded
    file("TREE/PLAIN.TXT");
    file("TREE/.cache/INSIDE.TXT"); // a hidden directory: never entered
    file("OUTSIDE/LINKED.TXT");
    std::filesystem::create_symlink(drive() + "/OUTSIDE", drive() + "/TREE/LINKDIR"); // system: not entered
    std::filesystem::create_symlink(drive() + "/TREE/PLAIN.TXT", drive() + "/TREE/LINK.TXT"); // never recorded
    ASSERT_NO_FATAL_FAILURE(start());

    RecordingWalker walker;
    EXPECT_EQ(walk(walker, "C:\\TREE"), 0);
    std::vector<std::string> names;
    for (const std::string& path : walker.found) names.push_back(path.substr(std::strlen("C:\\TREE\\")));
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0].substr(0, 2), "H~"); // the alias of .hidden
    EXPECT_EQ(names[1], "PLAIN.TXT");
}

TEST_F(DirectoryWalk, DirectoriesTooDeepForTheSearchPathArePassedOver) {
    std::string base = "TREE";
    for (int i = 0; i < 6; ++i) base += "/LONG1234";
    // C:\TREE\LONG1234...: 61 characters. Below it \A makes 63, which still
    // takes "\*.*"; \AB makes 64, which does not.
    file(base + "/BASE.TXT");
    file(base + "/A/IN.TXT");
    file(base + "/AB/OUT.TXT");
    file("TREE/ZZ/AFTER.TXT");
    ASSERT_NO_FATAL_FAILURE(start());

    RecordingWalker walker;
    EXPECT_EQ(walk(walker, "C:\\TREE"), 0);
    std::string dosBase = "C:\\TREE";
    for (int i = 0; i < 6; ++i) dosBase += "\\LONG1234";
    ASSERT_EQ(dosBase.size(), 61u);
    const std::vector<std::string> expected = {dosBase + "\\BASE.TXT", dosBase + "\\A\\IN.TXT",
                                               "C:\\TREE\\ZZ\\AFTER.TXT"};
    EXPECT_EQ(walker.found, expected);
}

TEST_F(DirectoryWalk, KeyPolling) {
    file("TREE/A.TXT");
    file("TREE/B.TXT");
    file("TREE/SUB/C.TXT");
    struct Case {
        const char* keys;
        uint16_t poll;
        uint16_t consume;
        int result;
        size_t filesFound;
        int waitingCharacter; // what a key read gives after the walk; -1: no key waits
    };
    const Case cases[] = {
        {"!Esc", 1, 1, 1, 1, -1},   // stopped after the first entry, the key read
        {"!F1", 1, 1, 1, 1, 0x3B},  // of an extended key the scan code stays
        {"!Esc", 1, 0, 1, 1, 27},   // not consumed: the key stays waiting
        {"!Esc", 0, 0, 0, 3, 27},   // no polling: the walk ends normally
        {"Esc", 1, 1, 0, 3, -1},    // a key that comes only when waited for
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(start(c.keys));
        RecordingWalker walker;
        walker.pollKeyboard = c.poll;
        walker.consumeKey = c.consume;
        EXPECT_EQ(walk(walker, "C:\\TREE"), c.result) << c.keys << c.poll << c.consume;
        EXPECT_EQ(walker.found.size(), c.filesFound) << c.keys << c.poll << c.consume;
        if (c.waitingCharacter < 0) {
            EXPECT_FALSE(dos::keyWaiting()) << c.keys << c.poll << c.consume;
        } else {
            ASSERT_TRUE(dos::keyWaiting()) << c.keys << c.poll << c.consume;
            EXPECT_EQ(dos::readCharacter(), c.waitingCharacter) << c.keys << c.poll << c.consume;
        }
    }
}

TEST_F(DirectoryWalk, AKeyDuringTheDirectoryPassStopsBeforeTheNextTree) {
    // No files at the top: the first poll comes after the first directory
    // entry, so nothing below it is walked.
    file("TREE/SUB/C.TXT");
    ASSERT_NO_FATAL_FAILURE(start("!Esc"));
    RecordingWalker walker;
    walker.pollKeyboard = 1;
    walker.consumeKey = 1;
    EXPECT_EQ(walk(walker, "C:\\TREE"), 1);
    EXPECT_TRUE(walker.found.empty());
}
