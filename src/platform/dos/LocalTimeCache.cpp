/*
 * Converts times to local calendar values, asking the system only where arithmetic can't answer.
 * convert tries its last result, then convertNew takes the hour's slot, which holds the offset and
 * local start of that hour, and adds the seconds since. convert doesn't look at TZ itself, so
 * checkZone has to run before it once TZ may have changed.
 */
#include "platform/dos/LocalTimeCache.h"

#include <cstdlib>

namespace dosfs {

namespace {

long long floorDivide(long long value, long long by) {
    // Division rounds toward zero, which is wrong before 1970: -1 / 86400 gives 0, but second -1
    // belongs to day -1.
    long long quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

// The calendar values of seconds since 1970 with no offset (proleptic
// Gregorian, days to civil date as in the usual era-based method).
void calendarOf(long long seconds, std::tm& out) {
    // Sets only the six date and time fields; weekday, day of year and the daylight flag keep what
    // the caller had there.
    const long long days = floorDivide(seconds, 86400);
    const long long inDay = seconds - days * 86400;
    out.tm_hour = static_cast<int>(inDay / 3600);
    out.tm_min = static_cast<int>(inDay / 60 % 60);
    out.tm_sec = static_cast<int>(inDay % 60);
    // Years are counted from March, which puts the leap day last. Day 0 becomes 719468: era 4, day
    // 135080 of it, year 369, day 306, which comes out as 1 January 1970.
    const long long shifted = days + 719468;
    const long long era = floorDivide(shifted, 146097);
    const long long dayOfEra = shifted - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    out.tm_year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0) - 1900);
    out.tm_mon = static_cast<int>(month - 1);
    out.tm_mday = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
}

bool sameCalendar(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

} // namespace

LocalTimeCache& LocalTimeCache::instance() {
    // Each thread that reads directories learns the hours for itself.
    static thread_local LocalTimeCache cache;
    return cache;
}

void LocalTimeCache::checkZone() {
    const char* zone = std::getenv("TZ");
    // The flag is compared as well as the text, because an unset TZ and an empty one both leave
    // zone_ empty.
    if (zoneSet_ == (zone != nullptr) && (!zone || zone_ == zone)) return;
    zoneSet_ = zone != nullptr;
    zone_ = zone ? zone : "";
    hours_ = {};
    last_ = {};
    hostOnly_ = false;
}

bool LocalTimeCache::convert(std::time_t when, std::tm& local) {
    if (last_.known && last_.when == when) {
        local = last_.local;
        return true;
    }
    if (!convertNew(when, local)) return false;
    last_ = Last{when, true, local};
    return true;
}

bool LocalTimeCache::convertNew(std::time_t when, std::tm& local) {
    if (hostOnly_) return localtime_r(&when, &local) != nullptr;
    const long long hour = floorDivide(static_cast<long long>(when), 3600);
    // Hours 256 apart share a slot, so the stored hour is compared before use: hour 500000 goes to
    // slot 32, as does 500256.
    Hour& slot = hours_[static_cast<size_t>(hour & 255)];
    if (!slot.known || slot.hour != hour) {
        const std::time_t first = static_cast<std::time_t>(hour * 3600), last = first + 3599;
        std::tm start{}, end{}, expected{};
        // If the offset changes within the hour, no single one fits: nothing is stored and the
        // system converts this time.
        if (!localtime_r(&first, &start) || !localtime_r(&last, &end) || start.tm_gmtoff != end.tm_gmtoff)
            return localtime_r(&when, &local) != nullptr;
        // A clock that counts leap seconds is not UTC plus the offset.
        calendarOf(static_cast<long long>(first) + start.tm_gmtoff, expected);
        if (!sameCalendar(expected, start)) {
            // One mismatch sends all later conversions to the system, until checkZone sees another
            // zone.
            hostOnly_ = true;
            return localtime_r(&when, &local) != nullptr;
        }
        slot = Hour{hour, start.tm_gmtoff, true, expected};
    }
    // Seconds on from the hour's first: the same local day unless past midnight.
    const long long intoDay = slot.start.tm_hour * 3600 + slot.start.tm_min * 60 + slot.start.tm_sec +
                              (static_cast<long long>(when) - hour * 3600);
    // With a local start of 23:30:00 (84600), 45 minutes on gives 87300, past midnight, so the
    // date is worked out anew.
    if (intoDay >= 86400) {
        calendarOf(static_cast<long long>(when) + slot.offset, local);
        return true;
    }
    local = slot.start;
    local.tm_hour = static_cast<int>(intoDay / 3600);
    local.tm_min = static_cast<int>(intoDay / 60 % 60);
    local.tm_sec = static_cast<int>(intoDay % 60);
    return true;
}

} // namespace dosfs
