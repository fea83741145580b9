// DUPES.SET: its bytes, and that it holds only for the index it was bound to.
#include <gtest/gtest.h>

#include "tables/SetTable.h"

using namespace tables;

TEST(SetTable, BytesAndBinding) {
    const SetTableBinding binding{{0x0102030405060708ull, 0x1112131415161718ull}, 3};
    const std::vector<SetRecord> records = {{1, true}, {0, true}, {0x01020304, false}};
    const std::vector<uint8_t> bytes = encodeSetTable(binding, records);
    // Numbers are stored low byte first: 8 bytes of device, 8 of inode and 4 of record count, then
    // 5 for each record, its number and a flag byte. Three records make 20 + 3 * 5 = 35 bytes.
    const std::vector<uint8_t> expected = {
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11,
        0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x03,
        0x02, 0x01, 0x00,
    };
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(decodeSetTable(bytes, binding), records);

    struct Case {
        const char* what;
        SetTableBinding binding;
        size_t cut;
    };
    // Each case departs from the good table in one respect: the device, the inode or the count is
    // one higher, or the last byte is missing. A mismatch gives an empty result, not the records
    // that could still be read.
    const Case unbound[] = {
        {"another device", {{0x0102030405060709ull, binding.index.inode}, 3}, 0},
        {"another inode", {{binding.index.device, 0x1112131415161719ull}, 3}, 0},
        {"another record count", {binding.index, 4}, 0},
        {"cut short", binding, 1},
    };
    for (const Case& c : unbound) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(c.cut));
        EXPECT_TRUE(decodeSetTable(shorter, c.binding).empty()) << c.what;
    }
}
