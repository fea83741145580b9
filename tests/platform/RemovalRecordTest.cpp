// The record of a run of removals read back from its bytes, and the names a
// run gives what it moves aside and what a recovery puts back.
#include <gtest/gtest.h>

#include "platform/dos/RemovalNames.h"
#include "platform/dos/RemovalRecord.h"
#include "platform/dos/TrashInfo.h"

namespace {

dosfs::RemovalRecord sampleRecord() {
    dosfs::RemovalRecord record;
    record.trash = true;
    dosfs::RecordedRemoval first;
    first.row = 70000;
    first.listed = {0x1234, 0x5678, 0xFFFFFFFFu, true, {0x0102030405060708ull, 0xF0E0D0C0B0A09080ull}};
    first.directory = "/home/me/Photos 2024";
    first.hostName = std::string("caf\xC3\xA9\n.txt", 10);
    dosfs::RecordedRemoval second;
    second.row = 3;
    second.listed.size = 9;
    second.directory = "/";
    second.hostName = "README";
    // The third shares the second's directory, which is then written once.
    dosfs::RecordedRemoval third = second;
    third.hostName = "README.md";
    record.files = {first, second, third};
    return record;
}

} // namespace

TEST(RemovalRecord, EveryFieldComesBackAndNothingCutShortIsTakenForARecord) {
    const dosfs::RemovalRecord record = sampleRecord();
    const std::string bytes = dosfs::encodeRemovalRecord(record);
    dosfs::RemovalRecord read;
    ASSERT_TRUE(dosfs::decodeRemovalRecord(bytes, read));
    EXPECT_TRUE(read.trash);
    ASSERT_EQ(read.files.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const dosfs::RecordedRemoval& a = record.files[i];
        const dosfs::RecordedRemoval& b = read.files[i];
        EXPECT_EQ(b.row, a.row);
        EXPECT_EQ(b.listed.time, a.listed.time);
        EXPECT_EQ(b.listed.date, a.listed.date);
        EXPECT_EQ(b.listed.size, a.listed.size);
        EXPECT_EQ(b.listed.identityKnown, a.listed.identityKnown);
        EXPECT_EQ(b.listed.identity, a.listed.identity);
        EXPECT_EQ(b.directory, a.directory);
        EXPECT_EQ(b.hostName, a.hostName);
    }
    // A writer killed part-way leaves a prefix of the bytes; none of them is
    // a record, and neither is one with bytes after it.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(dosfs::decodeRemovalRecord(bytes.substr(0, length), read)) << length;
    EXPECT_FALSE(dosfs::decodeRemovalRecord(bytes + "x", read));
    std::string flag = bytes;
    flag[20] = 2; // the trash byte is 0 or 1
    EXPECT_FALSE(dosfs::decodeRemovalRecord(flag, read));
    // The third file's directory costs four bytes; the first file has no
    // directory before it.
    dosfs::RemovalRecord two = record;
    two.files.pop_back();
    EXPECT_EQ(bytes.size(), dosfs::encodeRemovalRecord(two).size() + 29 + 4 + 4 + 9);
    dosfs::RemovalRecord alone;
    alone.files = {record.files[1]};
    std::string first = dosfs::encodeRemovalRecord(alone);
    // Header 25 bytes, the fixed fields 29: then the directory's length and "/".
    ASSERT_EQ(first.substr(54, 5), std::string("\x01\0\0\0/", 5));
    first.replace(54, 5, "\xFF\xFF\xFF\xFF");
    EXPECT_FALSE(dosfs::decodeRemovalRecord(first, read));
}

TEST(RemovalNames, HiddenNamesRecordsAndNamesPutBack) {
    EXPECT_EQ(dosfs::runAsideName("812x3", 17), ".twinhunt-812x3-17.del");
    EXPECT_EQ(dosfs::runRecordName("812x3"), ".twinhunt-812x3.removals");
    const struct {
        const char* name;
        const char* id; // null: not a record's name
    } records[] = {
        {".twinhunt-812x3.removals", "812x3"}, {".twinhunt-812x3-17.del", nullptr}, {".twinhunt-x3.removals", nullptr},
        {".twinhunt-812x.removals", nullptr},  {".twinhunt-8a2x3.removals", nullptr}, {"twinhunt-1x1.removals", nullptr},
        {".twinhunt-own-1x1.removals", nullptr},
    };
    for (const auto& c : records) {
        std::string id;
        EXPECT_EQ(dosfs::runIdOfRecord(c.name, id), c.id != nullptr) << c.name;
        if (c.id) {
            EXPECT_EQ(id, c.id) << c.name;
        }
    }
    const struct {
        const char* name;
        unsigned n;
        const char* numbered;
    } numbered[] = {
        {"NOTES.TXT", 1, "NOTES~1.TXT"},         {"archive.tar.gz", 12, "archive.tar~12.gz"},
        {"README", 2, "README~2"},               {".profile", 1, ".profile~1"},
        {"My File 100%.txt", 3, "My File 100%~3.txt"}, {"end.", 1, "end~1."},
    };
    for (const auto& c : numbered) EXPECT_EQ(dosfs::numberedName(c.name, c.n), c.numbered) << c.name;
}

TEST(RemovalNames, AnInfoFileIsTheOneOfItsPathAlone) {
    const std::string info = dosfs::trashInfoText("/home/me/a b.txt", 0);
    EXPECT_TRUE(dosfs::trashInfoNames(info, "/home/me/a b.txt"));
    EXPECT_FALSE(dosfs::trashInfoNames(info, "/home/me/a"));
    EXPECT_FALSE(dosfs::trashInfoNames(info, "/home/me/a b.txt.bak"));
    EXPECT_FALSE(dosfs::trashInfoNames("Path=/home/me/a%20b.txt\n", "/home/me/a b.txt"));
}
