// Times packed through the per-hour cache must be what the host's own
// conversion gives, in zones with odd offsets and around their changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "platform/dos/LocalTimeCache.h"
#include "platform/dos/PackedDateTime.h"

namespace {

dosfs::PackedDateTime byTheHost(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return dosfs::packDateTime(when < 0 ? 1979 : 2108, 1, 1, 0, 0, 0);
    return dosfs::packDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec > 59 ? 59 : local.tm_sec);
}

bool samePacked(dosfs::PackedDateTime a, dosfs::PackedDateTime b) { return a.date == b.date && a.time == b.time; }

std::time_t utc(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return timegm(&date);
}

TEST(DosLocalTime, CachedConversionEqualsTheHosts) {
    struct Zone {
        const char* name;
        std::vector<std::time_t> around; // changes of offset, and the edges of the DOS range
    };
    const std::vector<Zone> zones = {
        {"UTC", {utc(1980, 1, 1), utc(2107, 12, 31)}},
        {"Asia/Kolkata", {utc(1980, 1, 1), utc(2024, 6, 1)}},
        {"Asia/Kathmandu", {utc(1986, 1, 1)}},
        {"Australia/Adelaide", {utc(2024, 4, 7), utc(2024, 10, 6), utc(1980, 1, 1)}},
        {"Australia/Lord_Howe", {utc(2024, 4, 7), utc(2024, 10, 6)}},
        {"Pacific/Chatham", {utc(2024, 4, 7), utc(2024, 9, 29)}},
        {"America/New_York", {utc(2024, 3, 10), utc(2024, 11, 3), utc(2107, 12, 31)}},
        {"Europe/London", {utc(2024, 3, 31), utc(2024, 10, 27)}},
        {"Pacific/Apia", {utc(2011, 12, 30)}},
        {"right/UTC", {utc(2017, 1, 1), utc(1980, 1, 1)}},
        {"<+0530>-5:30<+0630>-6:30,M3.5.0/2:15,M10.5.0/3:45", {utc(2024, 3, 31), utc(2024, 10, 27)}},
    };
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved ? saved : "";
    for (const auto& zone : zones) {
        struct stat info;
        if (zone.name[0] != '<' && stat((std::string("/usr/share/zoneinfo/") + zone.name).c_str(), &info) != 0) {
            ADD_FAILURE() << "no zone data for " << zone.name << " (package tzdata)";
            continue;
        }
        setenv("TZ", zone.name, 1);
        tzset();
        dosfs::LocalTimeCache::instance().checkZone();
        int mismatches = 0;
        // One instant in every zone in turn, first and last: an answer kept
        // from the zone before is never given.
        const std::time_t shared = utc(2024, 6, 1) + 12345;
        for (int time = 0; time < 2; ++time)
            if (!samePacked(dosfs::packHostTime(shared), byTheHost(shared))) ++mismatches;
        for (std::time_t middle : zone.around) {
            // Two days either side, in steps that fall on every second of an hour in turn.
            for (std::time_t when = middle - 2 * 86400; when < middle + 2 * 86400; when += 7 * 60 + 13) {
                const auto cached = dosfs::packHostTime(when);
                const auto host = byTheHost(when);
                if (!samePacked(cached, host)) {
                    if (++mismatches <= 3)
                        ADD_FAILURE() << zone.name << " at " << when << ": " << cached.date << "/" << cached.time
                                      << " against " << host.date << "/" << host.time;
                }
            }
        }
        if (!samePacked(dosfs::packHostTime(shared), byTheHost(shared))) ++mismatches;
        EXPECT_EQ(mismatches, 0) << zone.name;
    }
    if (saved) setenv("TZ", savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    dosfs::LocalTimeCache::instance().checkZone();
}

} // namespace
