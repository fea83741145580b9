// A lock on a file of the program: made when missing, refused for an entry
// that is not a regular file (which is never opened), and a wait with a limit
// on the tick clock, which the call hooks move a second at each read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosDriveFixture.h"
#include "platform/DosServices.h"
#include "support/Mount.h"

using dostest::DosDrive;

TEST_F(DosDrive, FileLockResults) {
    struct Case {
        const char* what;
        void (*lay)(const std::string& path);
        int status;
        bool regularAfter; // a regular file at the path afterwards
    };
    const Case cases[] = {
        {"missing: made", [](const std::string&) {}, 0, true},
        {"regular file", [](const std::string& path) { testsupport::writeFile(path, ""); }, 0, true},
        {"directory", [](const std::string& path) { ::mkdir(path.c_str(), 0755); }, dos::ErrorAccessDenied, false},
        {"link to a regular file",
         [](const std::string& path) {
             testsupport::writeFile(path + ".target", "");
             static_cast<void>(::symlink((path + ".target").c_str(), path.c_str()));
         },
         dos::ErrorAccessDenied, false},
        {"dangling link",
         [](const std::string& path) { static_cast<void>(::symlink((path + ".none").c_str(), path.c_str())); },
         dos::ErrorAccessDenied, false},
        // Opening a fifo for reading would wait for a writer.
        {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }, dos::ErrorAccessDenied, false},
    };
    for (const Case& c : cases) {
        for (const bool exclusive : {false, true}) {
            const std::string path = host("HOME/LOCK.LCK");
            std::filesystem::remove_all(host("HOME"));
            testsupport::makeDirectories(host("HOME"));
            c.lay(path);
            ASSERT_EQ(configure(), "");
            int handle = -1;
            EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", exclusive, 0, handle), c.status) << c.what << exclusive;
            EXPECT_EQ(handle >= 0, c.status == 0) << c.what;
            dos::unlockFile(handle);
            struct stat info;
            EXPECT_EQ(::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode), c.regularAfter) << c.what;
        }
    }
    int handle = -1;
    EXPECT_EQ(dos::lockFile("C:\\NOWHERE\\LOCK.LCK", false, 0, handle), dos::ErrorPathNotFound);
    // Missing where it can't be made: none can be had.
    if (!testsupport::TmpfsMount::possible()) GTEST_SKIP() << "no tmpfs mounts here";
    std::filesystem::remove_all(host("HOME"));
    testsupport::makeDirectories(host("HOME"));
    testsupport::TmpfsMount readOnly(host("HOME"), "1m");
    ASSERT_TRUE(readOnly.mounted() && readOnly.makeReadOnly());
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", false, 0, handle), dos::ErrorFileNotFound);
    EXPECT_EQ(handle, -1);
}

TEST_F(DosDrive, FileLockWaitsAsLongAsItsLimitForAnotherHolder) {
    file("HOME/LOCK.LCK", "");
    ASSERT_EQ(configure(), "");
    // Another holder: an open file of its own, as another program's.
    const int other = ::open(host("HOME/LOCK.LCK").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    setenv("CALLHOOK_CLOCK", "1000", 1);
    int handle = -1;
    for (const uint32_t limit : {0u, 2'000u, 10'000u}) {
        EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", false, limit, handle), dos::ErrorLockViolation) << limit;
        EXPECT_EQ(handle, -1);
        EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", true, limit, handle), dos::ErrorLockViolation) << limit;
    }
    unsetenv("CALLHOOK_CLOCK");
    // Shared with another reader, exclusive with no one.
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", false, 0, handle), 0);
    dos::unlockFile(handle);
    EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", true, 0, handle), dos::ErrorLockViolation);
    ::close(other);
    EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", true, 0, handle), 0);
    dos::unlockFile(handle);
    // A file system without locks doesn't keep anyone out.
    setenv("CALLHOOK_NO_LOCKS", "1", 1);
    EXPECT_EQ(dos::lockFile("C:\\HOME\\LOCK.LCK", true, 0, handle), 0);
    EXPECT_GE(handle, 0);
    dos::unlockFile(handle);
    unsetenv("CALLHOOK_NO_LOCKS");
}
