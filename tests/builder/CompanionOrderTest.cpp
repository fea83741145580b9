// The companions of the index put in row order: the rows of the scan
// records, and the copy through memory of any size, in as many forward
// reads as it takes.
#include "builder/CompanionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/DiskFile.h"
#include "support/ScratchDrive.h"

using namespace builder;

using namespace fileio;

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
};

// Records of 16 bytes that tell their number; 2,500 of them cross a piece
// of the source (2,048 records). Every third one is listed, in reverse.
TEST_F(CompanionCopyTest, RecordsGoOutInRowOrderWhateverTheMemory) {
    constexpr uint32_t Count = 2500;
    constexpr uint16_t Size = 16;
    std::string contents;
    for (uint32_t n = 0; n < Count; ++n) {
        std::string record = "record " + std::to_string(n);
        record.resize(Size, '.');
        contents += record;
    }
    file("SOURCE.TMP", contents);
    std::vector<uint32_t> slots(Count, NotListed);
    std::string expected;
    uint32_t rows = 0;
    for (uint32_t n = Count; n-- > 0;)
        if (n % 3 == 0) {
            slots[n] = rows++;
            expected += contents.substr(n * Size, Size);
        }
    const struct {
        size_t areaSize;
        CompanionCopy result;
    } cases[] = {
        {rows * Size, CompanionCopy::Copied},       // one pass
        {rows * Size + 9, CompanionCopy::Copied},   // room to spare
        {100 * Size + 5, CompanionCopy::Copied},    // nine passes, the last one short
        {Size, CompanionCopy::Copied},              // a row a pass
        {Size - 1, CompanionCopy::TargetUnwritten}, // not one record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.areaSize);
        DiskFile source("C:\\SOURCE.TMP");
        DiskFile target("C:\\TARGET.DAT");
        ASSERT_TRUE(source.open("rb"));
        ASSERT_TRUE(target.open("wb"));
        std::vector<uint8_t> area(c.areaSize);
        EXPECT_EQ(copyInRowOrder(source, Size, slots.data(), Count, rows, area.data(), area.size(), target),
                  c.result);
        source.close();
        EXPECT_EQ(target.close(), 0);
        if (c.result == CompanionCopy::Copied) {
            EXPECT_TRUE(testsupport::readFile(host("TARGET.DAT")) == expected);
        }
    }
    // A source shorter than its records say.
    file("SHORT.TMP", contents.substr(0, 100 * Size));
    DiskFile source("C:\\SHORT.TMP");
    DiskFile target("C:\\TARGET.DAT");
    ASSERT_TRUE(source.open("rb"));
    ASSERT_TRUE(target.open("wb"));
    std::vector<uint8_t> area(rows * Size);
    EXPECT_EQ(copyInRowOrder(source, Size, slots.data(), Count, rows, area.data(), area.size(), target),
              CompanionCopy::SourceUnread);
}

} // namespace
