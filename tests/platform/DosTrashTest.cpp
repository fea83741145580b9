/*
 * Deletes files through the DOS call and then looks at the host: the file must lie under files/ in
 * the trash, with a record of its origin under info/. Each test lays out its files, calls
 * configure and only then deletes. The cases cover equal names, deletions that must be refused,
 * and a drive on a second file system, which has a trash of its own.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosDriveFixture.h"
#include "platform/dos/ShortName.h"
#include "platform/dos/TrashInfo.h"
#include "support/Mount.h"

using testsupport::fileExists;
using testsupport::readFile;

namespace {

class DosTrash : public dostest::DosDriveWithHomeTrash {
protected:
    void SetUp() override {
        DosDriveWithHomeTrash::SetUp();
        setenv("TWINHUNT_TRASH", "on", 1);
    }
    // The Path= and DeletionDate= lines in the freedesktop.org format.
    void expectInfo(const std::string& entry, const std::string& original) {
        std::string info = readFile(trash() + "/info/" + entry + ".trashinfo");
        std::string head = "[Trash Info]\nPath=" + dosfs::escapePathForUrl(original) + "\nDeletionDate=";
        // Stops before substr(head.size()), which would throw on a text shorter than the head. An
        // ASSERT leaves just this function; the calling test goes on.
        ASSERT_EQ(info.substr(0, head.size()), head) << info;
        std::string date = info.substr(head.size());
        // Nineteen characters such as 2024-03-05T07:08:09, and the newline.
        ASSERT_EQ(date.size(), 20u) << info;
        for (size_t i = 0; i < 19; ++i) {
            // '0' stands for any digit; the other positions must hold exactly the separator named
            // here.
            char expected = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
            if (expected == '0') {
                EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << info;
            } else {
                EXPECT_EQ(date[i], expected) << info;
            }
        }
    }
};

TEST_F(DosTrash, DeletedFilesGoToTheTrashWithTheirRecord) {
    file("A/SAME.TXT", "first");
    file("B/SAME.TXT", "second");
    file("B/My File 100%.txt", "odd");
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::deleteFile("C:\\A\\SAME.TXT"), 0);
    EXPECT_EQ(dos::deleteFile("C:\\B\\SAME.TXT"), 0);
    // DOS reaches this file by its alias, but the trash entry and the record keep the host name.
    EXPECT_EQ(dos::deleteFile(("C:\\B\\" + dosfs::shortNameOf("My File 100%.txt")).c_str()), 0);
    EXPECT_FALSE(fileExists(host("A/SAME.TXT")));
    EXPECT_FALSE(fileExists(host("B/SAME.TXT")));
    EXPECT_EQ(readFile(trash() + "/files/SAME.TXT"), "first");
    // The name is already taken in files/, so a number goes in before the extension and the first
    // file is not overwritten.
    EXPECT_EQ(readFile(trash() + "/files/SAME.2.TXT"), "second");
    EXPECT_EQ(readFile(trash() + "/files/My File 100%.txt"), "odd");
    expectInfo("SAME.TXT", host("A/SAME.TXT"));
    expectInfo("SAME.2.TXT", host("B/SAME.TXT"));
    expectInfo("My File 100%.txt", host("B/My File 100%.txt"));
    dos::DirectorySearch search;
    // B still exists but is now empty, hence file not found and not path not found.
    EXPECT_EQ(dos::findFirst("C:\\B\\*.*", 0x27, search), dos::ErrorFileNotFound);
}

TEST_F(DosTrash, WhatCannotBeTrashedStaysAndIsAccessDenied) {
    file("A/RO.TXT", "ro");
    // The host lets a file be removed if its directory is writable, whatever the file's own mode,
    // so the refusal has to come from the DOS services.
    chmod(host("A/RO.TXT").c_str(), 0444);
    file("A/KEEP.TXT", "keep");
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::deleteFile("C:\\A\\RO.TXT"), dos::ErrorAccessDenied);
    EXPECT_EQ(readFile(host("A/RO.TXT")), "ro");
    // A trash that can't be made: its place is taken by a file.
    testsupport::makeDirectories(scratch.path() + "/data");
    testsupport::writeFile(trash(), "not a directory");
    // A failed move to the trash must not turn into a plain removal: the call reports an error and
    // the file keeps its content.
    EXPECT_EQ(dos::deleteFile("C:\\A\\KEEP.TXT"), dos::ErrorAccessDenied);
    EXPECT_EQ(readFile(host("A/KEEP.TXT")), "keep");
}

TEST_F(DosTrash, OtherFileSystemsUseTheTrashAtTheirTop) {
    // The other file system is a tmpfs of the test's own.
    if (!testsupport::TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a second file system";
    const std::string top = scratch.path() + "/other";
    testsupport::TmpfsMount mount(top, "64k");
    ASSERT_TRUE(mount.mounted());
    const std::string drive = top + "/drive";
    // The trash at the top of a file system carries the user's id in its name: .Trash-1000 for
    // user 1000.
    const std::string topTrash = top + "/.Trash-" + std::to_string(getuid());
    testsupport::makeDirectories(drive);
    testsupport::writeFile(drive + "/GONE.TXT", "gone");
    // this-> is needed because the local string drive hides the fixture's function of that name.
    setenv("TWINHUNT_DRIVES", ("C=" + this->drive() + ";D=" + drive).c_str(), 1);
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::deleteFile("D:\\GONE.TXT"), 0);
    EXPECT_FALSE(fileExists(drive + "/GONE.TXT"));
    EXPECT_EQ(readFile(topTrash + "/files/GONE.TXT"), "gone");
    EXPECT_NE(readFile(topTrash + "/info/GONE.TXT.trashinfo").find("Path=" + drive + "/GONE.TXT\n"), std::string::npos);
    EXPECT_FALSE(fileExists(trash() + "/files/GONE.TXT"));
}

} // namespace
