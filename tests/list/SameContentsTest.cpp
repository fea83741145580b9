// Byte-for-byte comparison of two files through the DOS view.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "ListFixture.h"
#include "list/SameContents.h"

using namespace list;

using testsupport::writeFile;

namespace {

class SameContentsTest : public listtest::ListFixture {};

} // namespace

TEST_F(SameContentsTest, FilesAreComparedToTheirRealEnds) {
    testsupport::makeDirectories(host("CMP"));
    const std::string thousand(1000, 'k');
    std::string lastByte = thousand;
    lastByte.back() = 'x';
    std::string firstByte = thousand;
    firstByte.front() = 'x';
    std::string secondBlock = std::string(1500, 'q');
    std::string secondBlockChanged = secondBlock;
    secondBlockChanged[700] = 'r';
    writeFile(host("CMP/EMPTY1"), "");
    writeFile(host("CMP/EMPTY2"), "");
    writeFile(host("CMP/K1"), thousand);
    writeFile(host("CMP/K2"), thousand);
    writeFile(host("CMP/KLAST"), lastByte);
    writeFile(host("CMP/KFIRST"), firstByte);
    writeFile(host("CMP/Q1"), secondBlock);
    writeFile(host("CMP/Q2"), secondBlockChanged);
    writeFile(host("CMP/S10"), std::string(10, 's'));
    writeFile(host("CMP/S11"), std::string(11, 's'));
    // A dangling link has a size (its own) but can't be opened.
    const std::string target = "/nonexistent/target/of/link";
    ASSERT_EQ(symlink(target.c_str(), host("CMP/LINK").c_str()), 0);
    writeFile(host("CMP/LINKSIZE"), std::string(target.size(), '\0'));
    // Sparse files of 5 and 6 GB: zeros up to the smaller one's end, told
    // apart by their whole sizes without reading either.
    for (const char* big : {"CMP/BIG5", "CMP/BIG6"}) writeFile(host(big), "");
    ASSERT_EQ(truncate(host("CMP/BIG5").c_str(), 5000000000), 0);
    ASSERT_EQ(truncate(host("CMP/BIG6").c_str(), 6000000000), 0);

    struct Case {
        const char* first;
        const char* second;
        int same;
    };
    const Case cases[] = {
        {"EMPTY1", "EMPTY2", 1},
        {"K1", "K2", 1},
        {"K1", "KLAST", 0},   // 512 + 488 bytes, the difference in the last
        {"KFIRST", "K1", 0},
        {"Q1", "Q1", 1},
        {"Q1", "Q2", 0},
        {"S10", "S11", 0},    // sizes differ by one
        {"S11", "S10", 0},
        {"MISSING1", "MISSING2", 1},
        {"MISSING1", "EMPTY1", 1},
        {"EMPTY1", "MISSING1", 1},
        {"MISSING1", "S10", 0},
        {"LINK", "LINKSIZE", 0},
        {"LINKSIZE", "LINK", 0},
        {"LINK", "LINK", 0},
        {"BIG5", "BIG6", 0},
    };
    for (const Case& c : cases) {
        const std::string first = std::string("C:\\CMP\\") + c.first;
        const std::string second = std::string("C:\\CMP\\") + c.second;
        EXPECT_EQ(sameContents(first.c_str(), second.c_str()), c.same) << c.first << " " << c.second;
    }
}
