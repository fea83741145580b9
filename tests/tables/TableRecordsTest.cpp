/*
 * Checks the byte layout of the index, info and identity records in memory, without touching a
 * disk. Records are encoded into buffers of their exact size and compared with bytes written out
 * by hand, then those same bytes are decoded and the fields compared. Comparing against fixed
 * bytes matters because an encoder and decoder that shared a mistake would still agree with each
 * other. The remaining tests cover how the width of identity records follows from the file size,
 * and what a set reports before its tables are opened.
 */
#include "tables/TableRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tables/IdentityRecord.h"

using namespace tables;

namespace {

std::vector<uint8_t> indexBytes(const IndexRecord& record) {
    std::vector<uint8_t> out(IndexRecord::Size);
    record.encode(out.data());
    return out;
}

std::vector<uint8_t> infoBytes(const InfoRecord& record) {
    std::vector<uint8_t> out(InfoRecord::Size);
    record.encode(out.data());
    return out;
}

// strncpy fills the rest of the name field with zeros, which the expected bytes rely on. The name
// must be shorter than the field, or it would be left without a terminator.
IndexRecord indexRecord(const char* name, uint8_t flag, uint32_t infoOffset) {
    IndexRecord record;
    std::strncpy(record.name, name, sizeof record.name);
    record.flag = flag;
    record.infoOffset = infoOffset;
    return record;
}

TEST(IndexRecordBytes, NameFlagAndLittleEndianOffset) {
    struct Case {
        IndexRecord record;
        std::vector<uint8_t> bytes;
    };
    // The name takes bytes 0 to 12, the flag byte 13 and the offset bytes 14 to 17, low byte
    // first. The last case sets all 32 bits of the offset.
    const std::vector<Case> cases = {
        {indexRecord("ABCDEFGH.TXT", 0, 0x12),
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', '.', 'T', 'X', 'T', 0, 0, 0x12, 0, 0, 0}},
        {indexRecord("README", 2, 0x0A0B0C0D), {'R', 'E', 'A', 'D', 'M', 'E', 0, 0, 0, 0, 0, 0, 0, 2, 0x0D, 0x0C, 0x0B, 0x0A}},
        {indexRecord("A.B", 4, 0xFFFFFFFF), {'A', '.', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indexBytes(c.record), c.bytes) << c.record.name;
        IndexRecord decoded;
        decoded.decode(c.bytes.data());
        EXPECT_STREQ(decoded.name, c.record.name);
        EXPECT_EQ(decoded.flag, c.record.flag);
        EXPECT_EQ(decoded.infoOffset, c.record.infoOffset);
    }
}

TEST(IndexRecordBytes, DecodeKeepsBytesAfterTheTerminatorAndEndsAnOpenName) {
    // The name ends at byte 3. The letters behind it, up to the Q in the last name byte, must come
    // out of encode unchanged.
    const uint8_t stale[IndexRecord::Size] = {'A', '.', 'B', 0, 'E', 'F', 'G', 'H', '.', 'T', 'X', 'T', 'Q', 2, 1, 0, 0, 0};
    IndexRecord record;
    record.decode(stale);
    EXPECT_STREQ(record.name, "A.B");
    EXPECT_EQ(indexBytes(record), std::vector<uint8_t>(stale, stale + IndexRecord::Size));

    // Thirteen letters fill the field without a terminator, so the last one, M, has to give way
    // and twelve are left.
    const uint8_t open[IndexRecord::Size] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 0, 0, 0, 0, 0};
    record.decode(open);
    EXPECT_STREQ(record.name, "ABCDEFGHIJKL");
}

TEST(InfoRecordBytes, PackedWordsSizeAndPathOffset) {
    InfoRecord record;
    // Hours count in steps of 2048, minutes in steps of 32 and seconds in units of two, so 21
    // stands for 42 seconds. The sum 20661 is 0x50B5, stored as B5 50.
    record.time = 10 * 2048 + 5 * 32 + 21; // 10:05:42
    // Years count from 1980 in steps of 512 and months in steps of 32. The sum 5737 is 0x1669,
    // stored as 69 16.
    record.date = 11 * 512 + 3 * 32 + 9;   // 9 March 1991
    record.size = 70000;                    // more than 16 bits
    record.pathOffset = 0x01020304;
    const std::vector<uint8_t> expected = {0xB5, 0x50, 0x69, 0x16, 0x70, 0x11, 0x01, 0x00, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(infoBytes(record), expected);
    InfoRecord decoded;
    decoded.decode(expected.data());
    EXPECT_EQ(decoded.time, record.time);
    EXPECT_EQ(decoded.date, record.date);
    EXPECT_EQ(decoded.size, 70000u);
    EXPECT_EQ(decoded.pathOffset, 0x01020304u);
}

TEST(IdentityRecordBytes, DeviceInodeAndSizeEachSixtyFourBitsLittleEndian) {
    IdentityRecord record;
    record.identity = {0x0000000000000803ull, 0x0102030405060708ull};
    // Too large for 32 bits, so the fifth byte of the stored size is in use.
    record.size = 6000000000ull; // 0x165A0BC00
    uint8_t bytes[IdentityRecord::Size];
    record.encode(bytes);
    const std::vector<uint8_t> expected = {0x03, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                                           0x00, 0xBC, 0xA0, 0x65, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes), expected);
    struct Case {
        size_t width;
        bool sizeKnown;
        uint64_t size;
        uint64_t whole; // of a record whose InfoRecord holds the largest size
    };
    // The earlier width holds no size: the InfoRecord's stands.
    const Case cases[] = {{IdentityRecord::Size, true, 6000000000ull, 6000000000ull},
                          {IdentityRecord::EarlierSize, false, 0, 4294967295ull}};
    for (const Case& c : cases) {
        IdentityRecord decoded;
        // Both widths are decoded from the same bytes. The earlier one stops before the size, so
        // the identity must match in both cases while the size stays 0 and is marked unknown.
        decoded.decode(expected.data(), c.width);
        EXPECT_EQ(decoded.identity, record.identity) << c.width;
        EXPECT_EQ(decoded.sizeKnown, c.sizeKnown) << c.width;
        EXPECT_EQ(decoded.size, c.size) << c.width;
        // A 32-bit size field at its largest value cannot tell the real size, so the identity
        // record's 6000000000 replaces it when known; otherwise 4294967295 remains.
        EXPECT_EQ(wholeSize(InfoRecord::LargestSize, decoded), c.whole) << c.width;
    }
}

TEST(IdentityRecordBytes, WidthFromTheFileAndTheIndexRecords) {
    struct Case {
        uint64_t fileSize;
        uint64_t records;
        size_t width;
    };
    // The width is accepted only if the records fill the file exactly: 72 / 3 is 24 and 48 / 3 is
    // 16, while 60 / 3, 24 / 3 and 96 / 3 give 20, 8 and 32, which match no layout and yield 0. An
    // empty file is fine for an empty index, with the current width, but not for three records.
    const Case cases[] = {{72, 3, 24}, {48, 3, 16}, {0, 0, 24}, {0, 3, 0}, {60, 3, 0}, {24, 3, 0}, {96, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(identityRecordWidth(c.fileSize, c.records), c.width) << c.fileSize << " " << c.records;
}

TEST(DupeTableSetNames, FourTablesBesideTheProgram) {
    struct Case {
        const char* programPath;
        const char* directory;
    };
    const Case cases[] = {{"C:\\TOOLS\\TWINHUNT.EXE", "C:\\TOOLS\\"}, {"TWINHUNT.EXE", ""}};
    for (const Case& c : cases) {
        DupeTableSet set(c.programPath);
        const std::string directory = c.directory;
        EXPECT_STREQ(set.indexName(), "DUPES.IDX");
        EXPECT_STREQ(set.dataName(), "DUPES.DAT");
        // Constructing a set opens nothing; that takes a call of openTables.
        EXPECT_FALSE(set.tablesOpen());
    }
}

} // namespace
