#pragma once
// Time stamps as a DOS directory entry holds them.
#include <cstdint>
#include <ctime>

namespace dosfs {

struct PackedDateTime {
    uint16_t time = 0; // hour << 11 | minute << 5 | second / 2
    uint16_t date = 0; // (year - 1980) << 9 | month << 5 | day
};

// Local calendar values, clamped to 1980-01-01 00:00:00 .. 2107-12-31 23:59:58.
PackedDateTime packDateTime(int year, int month, int day, int hour, int minute, int second);
// A host time in local time; times that have no calendar value clamp too.
PackedDateTime packHostTime(std::time_t when);

} // namespace dosfs
