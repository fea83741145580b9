/*
 * Checks how a directory and a list row's text become one file path: the row gives only its name,
 * without the columns behind it, and the result is cut to fit the buffer with its terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "list/RowFilePath.h"

using namespace list;

TEST(RowFilePath, DirectoryAndNameColumn) {
    struct Case {
        const char* directory;
        const char* rowText;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\DOS\\", "FORMAT.COM    03/15/03  10:05:42        1234", "C:\\DOS\\FORMAT.COM"},
        {"C:\\", "README        03/15/03  10:05:42        1234", "C:\\README"},
        {"C:\\", "ABCDEFGH.TXT  03/15/03  10:05:42        1234", "C:\\ABCDEFGH.TXT"},
        // A bare name, as the purge passes it.
        {"D:\\GAMES\\", "X.EXE", "D:\\GAMES\\X.EXE"},
        {"", "A.TXT", "A.TXT"},
        {"C:\\", "", "C:\\"},
    };
    for (const Case& c : cases) {
        char buffer[80];
        // The '#' fill makes a missing terminator show: the marks would follow the path and fail
        // the comparison.
        std::memset(buffer, '#', sizeof buffer);
        rowFilePath(c.directory, c.rowText, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.path) << c.rowText;
    }
}

TEST(RowFilePath, CutToTheBuffer) {
    // 67 characters of directory and 12 of name make 79, which with the terminator fill the 80
    // bytes exactly.
    const std::string directory = "C:\\" + std::string(63, 'D') + "\\";
    char buffer[80];
    rowFilePath(directory.c_str(), "ABCDEFGH.TXT  03/15/03", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), directory + "ABCDEFGH.TXT");

    char small[10];
    std::memset(small, '#', sizeof small);
    // Ten bytes hold nine characters: the seven of the directory leave room for "FO".
    rowFilePath("C:\\DOS\\", "FORMAT.COM", small, sizeof small);
    EXPECT_STREQ(small, "C:\\DOS\\FO");
    rowFilePath("C:\\LONGER\\DIR\\", "FORMAT.COM", small, sizeof small);
    EXPECT_STREQ(small, "C:\\LONGER");
}
