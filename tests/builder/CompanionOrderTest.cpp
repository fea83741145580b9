// The companions of the index put in row order: the rows of the scan
// records, and the copy through memory of any size, in as many forward
// reads as it takes, of records of one size or of many.
#include "builder/CompanionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/DiskFile.h"
#include "support/ScratchDrive.h"
#include "tables/ForwardReader.h"
#include "tables/RealNames.h"

using namespace builder;

using namespace fileio;
using namespace tables;

namespace {

TEST(CompanionOrder, EachListedRecordGetsTheRowOfItsPlaceInTheIndex) {
    const struct {
        std::vector<RecordReference> table; // record numbers in index order
        std::vector<bool> listed;           // by index entry
        std::vector<uint32_t> slots;        // by record number
    } cases[] = {
        {{}, {}, {}},
        {{0}, {false}, {NotListed}},
        {{2, 0, 1}, {true, true, true}, {1, 2, 0}},
        {{3, 1, 0, 2}, {true, false, true, true}, {1, NotListed, 2, 0}},
        {{1, 0}, {false, false}, {NotListed, NotListed}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> slots(c.table.size(), 7);
        const uint32_t rows = slotsOfRows(c.table.data(), static_cast<uint32_t>(c.table.size()),
                                          [&](uint32_t i) { return c.listed[i]; }, slots.data());
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(rows, static_cast<uint32_t>(std::count(c.listed.begin(), c.listed.end(), true)));
    }
}

class CompanionCopyTest : public ::testing::Test, protected testsupport::ScratchDrive {
protected:
    void SetUp() override { ASSERT_EQ(configure(), ""); }

    // Copies records (in scan order, one after the other in SOURCE.TMP, of
    // which the first sourceBytes are there) to TARGET.DAT in the order of
    // the index entries of order (record numbers or NotListed).
    CompanionCopy copy(const std::vector<std::string>& records, std::vector<RecordReference> order, size_t areaSize,
                       size_t sourceBytes = std::string::npos) {
        std::string contents;
        std::vector<ScanPiece> pieces;
        for (const std::string& record : records) {
            pieces.push_back({static_cast<uint32_t>(contents.size()), static_cast<uint16_t>(record.size())});
            contents += record;
        }
        file("SOURCE.TMP", contents.substr(0, sourceBytes));
        EXPECT_EQ(order.size(), records.size());
        const auto count = static_cast<uint32_t>(order.size());
        std::vector<uint32_t> slots(count);
        slotsOfRows(order.data(), count, [&](uint32_t i) { return order[i] != NotListed; }, slots.data());
        DiskFile source("C:\\SOURCE.TMP");
        DiskFile target("C:\\TARGET.DAT");
        EXPECT_TRUE(source.open("rb"));
        EXPECT_TRUE(target.open("wb"));
        std::vector<uint8_t> area(areaSize);
        const CompanionCopy result =
            copyInRowOrder([&] { return tables::ForwardReader(source); }, [&](RecordReference n) { return pieces.at(n); }, order.data(), slots.data(),
                           count, area.data(), area.size(), target);
        source.close();
        EXPECT_EQ(target.close(), 0);
        return result;
    }
    std::string target() const { return testsupport::readFile(host("TARGET.DAT")); }
};

// The listed records of order, one after the other.
std::string rowsOf(const std::vector<std::string>& records, const std::vector<RecordReference>& order) {
    std::string rows;
    for (RecordReference n : order)
        if (n != NotListed) rows += records[n];
    return rows;
}

// Records of 16 bytes that tell their number; 2,500 of them cross a piece
// of the source (2,048 records). Every third one is listed, in reverse.
TEST_F(CompanionCopyTest, RecordsOfOneSizeGoOutInRowOrderWhateverTheMemory) {
    constexpr uint32_t Count = 2500;
    constexpr size_t Size = 16;
    constexpr size_t Row = Size + RowPlaceSize;
    std::vector<std::string> records;
    for (uint32_t n = 0; n < Count; ++n) {
        records.push_back("record " + std::to_string(n));
        records.back().resize(Size, '.');
    }
    std::vector<RecordReference> order;
    for (uint32_t n = Count; n-- > 0;) order.push_back(n % 3 == 0 ? n : NotListed);
    const size_t rows = (Count + 2) / 3;
    const struct {
        size_t areaSize;
        CompanionCopy result;
    } cases[] = {
        {rows * Row, CompanionCopy::Copied},       // one pass
        {rows * Row + 9, CompanionCopy::Copied},   // room to spare
        {100 * Row + 5, CompanionCopy::Copied},    // nine passes, the last one short
        {Row, CompanionCopy::Copied},              // a row a pass
        {Row - 1, CompanionCopy::TargetUnwritten}, // not one row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areaSize);
        EXPECT_EQ(copy(records, order, c.areaSize), c.result);
        if (c.result == CompanionCopy::Copied) {
            EXPECT_TRUE(target() == rowsOf(records, order));
        }
    }
    // A source shorter than its records say.
    EXPECT_EQ(copy(records, order, rows * Row, 100 * Size), CompanionCopy::SourceUnread);
}

// Real names as the scan writes them: a length, then the name.
std::vector<std::string> namesOf(const std::vector<std::string>& names) {
    std::vector<std::string> records;
    for (const std::string& name : names) records.push_back(realNameRecord(name));
    return records;
}

// Names of 1,000 bytes with their length (the 33rd crosses 32 KB, the 66th
// 64 KB), listed in reverse, and the size the area needs for all of them.
std::vector<std::string> longRecords() {
    std::vector<std::string> records;
    for (char c = 0; c < 70; ++c) records.push_back(std::string(1000, static_cast<char>('A' + c % 26)));
    return records;
}
std::vector<RecordReference> reversed(uint32_t count) {
    std::vector<RecordReference> order;
    for (uint32_t n = count; n-- > 0;) order.push_back(n);
    return order;
}

TEST_F(CompanionCopyTest, RecordsOfManySizesGoOutInRowOrder) {
    constexpr auto Not = NotListed;
    const std::vector<std::string> mixed = namesOf({"a", "", "longer name.txt", std::string(255, 'x'), "b.c", ""});
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::vector<RecordReference> order;
        size_t areaSize;
        CompanionCopy result;
    } cases[] = {
        {"empty names", namesOf({"", "", ""}), {2, 0, 1}, 3 * (2 + RowPlaceSize), CompanionCopy::Copied},
        {"empty records", {"", "ab", ""}, {2, 1, 0}, 3 * RowPlaceSize + 2, CompanionCopy::Copied},
        {"mixed sizes", mixed, {3, 5, 0, 2, 4, 1}, 4096, CompanionCopy::Copied},
        {"mixed, not all listed", mixed, {Not, 4, Not, 3, 2, Not}, 4096, CompanionCopy::Copied},
        {"none listed", mixed, {Not, Not, Not, Not, Not, Not}, 0, CompanionCopy::Copied},
        // The longest row alone, then parts of two or three rows, others too
        // large for the next row.
        {"an area of one row", mixed, {3, 5, 0, 2, 4, 1}, 257 + RowPlaceSize, CompanionCopy::Copied},
        {"an area short of the longest row", mixed, {3, 5, 0, 2, 4, 1}, 256 + RowPlaceSize,
         CompanionCopy::TargetUnwritten},
        {"across 32 KB pieces in one pass", longRecords(), reversed(70), 70 * (1000 + RowPlaceSize),
         CompanionCopy::Copied},
        {"across 32 KB pieces in parts", longRecords(), reversed(70), 3 * (1000 + RowPlaceSize) + 999,
         CompanionCopy::Copied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(copy(c.records, c.order, c.areaSize), c.result);
        if (c.result == CompanionCopy::Copied) {
            EXPECT_TRUE(target() == rowsOf(c.records, c.order));
        }
    }
    // The source ends inside a listed name, or before it.
    EXPECT_EQ(copy(mixed, {3, Not, 0, Not, Not, Not}, 4096, 2 + 2 + 17 + 100), CompanionCopy::SourceUnread);
    EXPECT_EQ(copy(mixed, {Not, Not, Not, Not, 4, Not}, 4096, 10), CompanionCopy::SourceUnread);
}

} // namespace
