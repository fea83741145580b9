/*
 * Checks that FileLookup holds the record of one matching file, and reports notFound for a missing
 * file or directory, a directory's own name, an empty pattern and null.
 */
#include "fileio/FileLookup.h"

#include <gtest/gtest.h>

#include "fileio/DosDriveFixture.h"

using namespace fileio;

namespace {

constexpr uint8_t AnyFileMask = 0x27;

class FileLookupTest : public DosDriveFixture {};

TEST_F(FileLookupTest, FindsTheFirstMatchOnly) {
    testsupport::writeFile(host("WORK/B.TXT"), "bb");
    testsupport::writeFile(host("WORK/A.TXT"), "a");
    testsupport::setModificationTime(host("WORK/A.TXT"), 1991, 3, 9, 10, 5, 42);
    FileLookup lookup("C:\\WORK\\*.TXT", AnyFileMask);
    ASSERT_FALSE(lookup.notFound());
    EXPECT_STREQ(lookup.record().name(), "A.TXT");
    EXPECT_EQ(lookup.record().size(), 1u);
    // DOS counts years from 1980, so 1991 is 11, and stores seconds in steps of two, so 42 becomes
    // 21 in the time below.
    EXPECT_EQ(lookup.record().date(), 11 * 512 + 3 * 32 + 9);
    EXPECT_EQ(lookup.record().time(), 10 * 2048 + 5 * 32 + 21);
}

TEST_F(FileLookupTest, ReportsNothingFound) {
    testsupport::makeDirectories(host("WORK/SUB"));
    const char* patterns[] = {"C:\\WORK\\NONE.TXT", "C:\\MISSING\\A.TXT", "C:\\WORK\\SUB", ""};
    for (const char* pattern : patterns) EXPECT_TRUE(FileLookup(pattern, AnyFileMask).notFound()) << pattern;
    EXPECT_TRUE(FileLookup(nullptr, AnyFileMask).notFound());
}

} // namespace
