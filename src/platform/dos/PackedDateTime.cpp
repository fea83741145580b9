/*
 * Packs calendar values into the two 16-bit fields by shifting; a host time goes through
 * LocalTimeCache first.
 */
#include "platform/dos/PackedDateTime.h"

#include "platform/dos/LocalTimeCache.h"

namespace dosfs {

// 1999-12-31 23:59:58 packs to date 19 << 9 | 12 << 5 | 31 = 10143 and time 23 << 11 | 59 << 5 |
// 29 = 49021.
PackedDateTime packDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980) return packDateTime(1980, 1, 1, 0, 0, 0);
    if (year > 2107) return packDateTime(2107, 12, 31, 23, 59, 58);
    PackedDateTime packed;
    packed.time = static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
    packed.date = static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
    return packed;
}

PackedDateTime packHostTime(std::time_t when) {
    std::tm local{};
    // Years 1979 and 2108 lie just outside the range on purpose, so packDateTime clamps them to
    // its ends.
    if (!LocalTimeCache::instance().convert(when, local)) return when < 0 ? packDateTime(1979, 1, 1, 0, 0, 0) : packDateTime(2108, 1, 1, 0, 0, 0);
    // A leap second (60) still fits the field as 59.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return packDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second);
}

} // namespace dosfs
