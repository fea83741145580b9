// INT 21h 56h: renaming a file within its drive, never over another entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/DosServices.h"
#include "platform/DosDriveFixture.h"

using dostest::DosDrive;

TEST_F(DosDrive, RenameResults) {
    struct Case {
        const char* from;
        const char* to;
        int status;
    };
    const Case cases[] = {
        {"C:\\DATA\\OLD.TXT", "C:\\DATA\\NEW.TXT", 0},
        {"C:\\DATA\\OLD.TXT", "C:\\OTHER\\MOVED.TXT", 0},       // to another directory of the drive
        {"C:\\DATA\\OLD.TXT", "C:\\DATA\\TAKEN.TXT", dos::ErrorAccessDenied}, // never over an entry
        {"C:\\DATA\\OLD.TXT", "C:\\DATA\\SUB", dos::ErrorAccessDenied},       // nor over a directory
        {"C:\\DATA\\GONE.TXT", "C:\\DATA\\NEW.TXT", dos::ErrorFileNotFound},
        {"C:\\NOWHERE\\OLD.TXT", "C:\\DATA\\NEW.TXT", dos::ErrorPathNotFound},
        {"C:\\DATA\\OLD.TXT", "C:\\NOWHERE\\NEW.TXT", dos::ErrorPathNotFound},
        {"C:\\DATA\\*.TXT", "C:\\DATA\\NEW.TXT", dos::ErrorFileNotFound},
        {"C:\\DATA\\OLD.TXT", "C:\\DATA\\N?W.TXT", dos::ErrorAccessDenied},
        {"C:\\DATA\\SUB", "C:\\DATA\\SUB2", dos::ErrorAccessDenied},          // files only
        {"C:\\DATA\\OLD.TXT", "D:\\NEW.TXT", dos::ErrorPathNotFound},          // an unmapped drive
    };
    // Where the file system can't rename without replacing (the call hooks
    // refuse RENAME_NOREPLACE), a hard link stands in: the same results.
    for (const bool noReplace : {false, true})
    for (const Case& c : cases) {
        if (noReplace) setenv("CALLHOOK_NO_NOREPLACE", "1", 1);
        else unsetenv("CALLHOOK_NO_NOREPLACE");
        std::filesystem::remove_all(host("DATA"));
        std::filesystem::remove_all(host("OTHER"));
        file("DATA/OLD.TXT", "old");
        file("DATA/TAKEN.TXT", "taken");
        file("OTHER/KEEP.TXT");
        testsupport::makeDirectories(host("DATA/SUB"));
        ASSERT_EQ(configure(), "");
        EXPECT_EQ(dos::renameFile(c.from, c.to), c.status) << c.from << " -> " << c.to << " " << noReplace;
        if (c.status == 0) {
            EXPECT_FALSE(testsupport::fileExists(host("DATA/OLD.TXT"))) << c.to << " " << noReplace;
        } else {
            EXPECT_EQ(testsupport::readFile(host("DATA/OLD.TXT")), "old") << c.to << " " << noReplace;
        }
        EXPECT_EQ(testsupport::readFile(host("DATA/TAKEN.TXT")), "taken") << c.to << " " << noReplace;
    }
    unsetenv("CALLHOOK_NO_NOREPLACE");
    // The new name is the host name, and the file is found under it at once.
    file("DATA/OLD.TXT", "old");
    ASSERT_EQ(configure(), "");
    ASSERT_EQ(dos::renameFile("C:\\DATA\\OLD.TXT", "C:\\DATA\\DUPES_IDX.NEW"), 0);
    EXPECT_EQ(testsupport::readFile(host("DATA/DUPES_IDX.NEW")), "old");
    dos::DirectorySearch dta;
    EXPECT_EQ(dos::findFirst("C:\\DATA\\DUPES_IDX.NEW", 0x27, dta), 0);
}
