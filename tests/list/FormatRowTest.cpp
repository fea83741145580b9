/*
 * Checks the text formatRow makes of one table record: a name, date, time and size column, always
 * 44 characters when the buffer allows. DOS date and time words go in packed, including damaged
 * ones, and sizes go in as 64-bit numbers. sizeColumn is also checked alone, around the point
 * where bytes give way to mebibytes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ListFixture.h"
#include "list/FormatRow.h"

using namespace list;

using namespace tables;

using listtest::dosDate;
using listtest::dosTime;

namespace {

TableRecord entryOf(const char* name, uint16_t date, uint16_t time, uint64_t size) {
    TableRecord entry;
    entry.name = name;
    entry.date = date;
    entry.time = time;
    entry.size = size;
    return entry;
}

// The buffer starts out full of # signs and is larger than the size passed on, so a missing
// terminator or a wrong length shows up in the returned string.
std::string rowOf(const TableRecord& entry, size_t bufferSize = 51) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    formatRow(entry, buffer, bufferSize);
    return buffer;
}

} // namespace

TEST(FormatRow, ColumnsOfNameDateTimeAndSize) {
    struct Case {
        const char* name;
        uint16_t date;
        uint16_t time;
        uint32_t size;
        const char* row;
    };
    // Seconds are stored halved: 59 becomes 29 and is shown as 58. In the word 0xFFFF the year
    // field is 127, so 2107 or "07", with month 15 and day 31; the time fields give 31, 63 and 2 *
    // 31 = 62.
    const Case cases[] = {
        {"AUTOEXEC.BAT", dosDate(2003, 3, 15), dosTime(10, 5, 42), 1234,
         "AUTOEXEC.BAT  03/15/03  10:05:42        1234"},
        {"CONFIG.SYS", dosDate(1991, 3, 9), dosTime(23, 59, 58), 0, "CONFIG.SYS    03/09/91  23:59:58           0"},
        // Sizes above 2^31 - 1 are shown as the positive numbers they are.
        {"BIG.ISO", dosDate(2024, 12, 31), dosTime(0, 0, 0), 3000000000u,
         "BIG.ISO       12/31/24  00:00:00  3000000000"},
        {"HUGE.IMG", dosDate(1980, 1, 1), dosTime(0, 0, 0), 4294967295u,
         "HUGE.IMG      01/01/80  00:00:00  4294967295"},
        // Year 2000 and the last year the date word holds wrap to two digits.
        {"Y2K", dosDate(2000, 1, 1), dosTime(12, 0, 1), 65536, "Y2K           01/01/00  12:00:00       65536"},
        {"LAST.DAT", dosDate(2107, 12, 31), dosTime(23, 59, 59), 7, "LAST.DAT      12/31/07  23:59:58           7"},
        // A damaged word still gives two digits in every field.
        {"BAD", 0xFFFF, 0xFFFF, 1, "BAD           15/31/07  31:63:62           1"},
        {"", 0, 0, 0, "              00/00/80  00:00:00           0"},
    };
    for (const Case& c : cases) {
        const std::string row = rowOf(entryOf(c.name, c.date, c.time, c.size));
        EXPECT_EQ(row, c.row) << c.name;
        // 12 for the name, 8 for the date, 8 for the time and 10 for the size, with two spaces
        // between columns.
        EXPECT_EQ(row.size(), 44u) << c.name;
    }
}

TEST(FormatRow, WholeSizesInBytesWhileTheyFitElseInMebibytes) {
    struct Case {
        uint64_t size;
        const char* column;
    };
    // 10000000000 / 1048576 is 9536.7, shown as 9536M. One byte short of 123457 MiB still gives
    // 123456M.
    const Case cases[] = {
        {4294967296ull, "4294967296"},
        {5000000000ull, "5000000000"},
        {9999999999ull, "9999999999"},
        // From 11 digits on: whole MiB, rounded down.
        {10000000000ull, "     9536M"},
        {123456ull << 20, "   123456M"},
        {(123457ull << 20) - 1, "   123456M"},
    };
    for (const Case& c : cases) EXPECT_EQ(sizeColumn(c.size), c.column) << c.size;
    const TableRecord entry = entryOf("DISK.IMG", dosDate(2024, 1, 2), dosTime(3, 4, 6), 123456ull << 20);
    char buffer[51];
    formatRow(entry, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "DISK.IMG      01/02/24  03:04:06     123456M");
}

TEST(FormatRow, CutToTheBuffer) {
    const TableRecord entry = entryOf("AUTOEXEC.BAT", dosDate(2003, 3, 15), dosTime(10, 5, 42), 1234);
    // Size 13 holds exactly the twelve characters of the name and the terminator; size 1 has room
    // for the terminator alone.
    EXPECT_EQ(rowOf(entry, 13), "AUTOEXEC.BAT");
    EXPECT_EQ(rowOf(entry, 1), "");
}
