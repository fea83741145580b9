// The walk services: find first that enters a directory once per walk, what
// the walk passed over, and the clock a build's log is stamped with.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/DosDriveFixture.h"
#include "platform/DosServices.h"

namespace {

class DosWalk : public dostest::DosDrive {
protected:
    static int enter(const std::string& pattern) {
        dos::DirectorySearch search;
        return dos::findFirstEntering(pattern.c_str(), dos::AnyFileMask, search);
    }
    static std::vector<dos::PassedOverReason> reasons() {
        std::vector<dos::PassedOverReason> found;
        for (const dos::PassedOver& passed : dos::directoryWalkReport().passedOver) found.push_back(passed.reason);
        return found;
    }
};

} // namespace

TEST_F(DosWalk, EachDirectoryIsEnteredOncePerWalk) {
    file("T/A/ONE.TXT");
    testsupport::makeDirectories(host("T/EMPTY"));
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";D=" + host("T")).c_str(), 1);
    ASSERT_EQ(configure(), "");
    dos::startDirectoryWalk();
    struct Step {
        const char* pattern;
        int status;
    };
    // By any path or drive the second time is refused; an empty directory is entered all the same.
    const Step steps[] = {
        {"C:\\T\\A\\*.*", 0},
        {"C:\\T\\A\\*.*", dos::ErrorAccessDenied},
        {"D:\\A\\*.*", dos::ErrorAccessDenied},
        {"C:\\T\\EMPTY\\*.*", dos::ErrorFileNotFound},
        {"C:\\T\\NONE\\*.*", dos::ErrorPathNotFound},
        {"D:\\*.*", dos::ErrorFileNotFound},
        {"C:\\T\\*.*", dos::ErrorAccessDenied},
    };
    for (const Step& step : steps) EXPECT_EQ(enter(step.pattern), step.status) << step.pattern;
    EXPECT_EQ(dos::directoryWalkReport().directoriesEntered, 3u);
    using Reason = dos::PassedOverReason;
    EXPECT_EQ(reasons(), (std::vector<Reason>{Reason::ReachedTwice, Reason::ReachedTwice, Reason::ReachedTwice}));
    EXPECT_EQ(dos::directoryWalkReport().passedOver.back().hostPath, host("T"));
    // A plain search is no walk's: it finds the files however often it is made.
    EXPECT_EQ(find("C:\\T\\A\\*.*", dos::AnyFileMask).size(), 1u);
    // A new walk enters everything again.
    dos::startDirectoryWalk();
    EXPECT_EQ(enter("C:\\T\\A\\*.*"), 0);
    EXPECT_TRUE(dos::directoryWalkReport().passedOver.empty());
}

TEST_F(DosWalk, APassedOverDirectoryIsRecordedByItsHostPath) {
    file("T/A/ONE.TXT");
    ASSERT_EQ(configure(), "");
    dos::startDirectoryWalk();
    dos::passOverDirectory("C:\\T\\A", dos::PassedOverReason::TooDeep);
    dos::passOverDirectory("C:\\T\\GONE", dos::PassedOverReason::TooDeep); // not there: its DOS path
    ASSERT_EQ(dos::directoryWalkReport().passedOver.size(), 2u);
    EXPECT_EQ(dos::directoryWalkReport().passedOver[0].hostPath, host("T/A"));
    EXPECT_EQ(dos::directoryWalkReport().passedOver[1].hostPath, "C:\\T\\GONE");
}

TEST(DosClock, TheDateAndTimeAreLocalNow) {
    const std::time_t before = std::time(nullptr);
    const dos::DateTime now = dos::currentDateTime();
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_LE(before, when);
    EXPECT_LE(when, after);
}
