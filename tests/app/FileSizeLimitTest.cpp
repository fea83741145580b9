// A build past the file-size limit (ulimit -f) fails like one on a full disk:
// reported with its status, never ended by SIGXFSZ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using testsupport::readFile;

TEST(FileSizeLimit, ABuildPastTheLimitFailsLikeOnAFullDisk) {
    apptest::AppFixture fixture;
    fixture.pairs(400, "LIMIT", 4);
    const std::string command = "ulimit -f 4; cd '" + fixture.drive() + "' && TWINHUNT_KEYS=Esc TWINHUNT_DRIVES='C=" +
                                fixture.drive() + "' TWINHUNT_HOME='" + fixture.home() + "' '" + TWINHUNT_BINARY +
                                "' 'C:\\TREE' > out.txt 2> err.txt";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 5);
    const std::string error = readFile(fixture.host("err.txt"));
    EXPECT_NE(error.find("can't write"), std::string::npos) << error;
    EXPECT_FALSE(fixture.tablesPresent());
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_IDX.TMP"));
    EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/DUPES_DAT.TMP"));
}
