#pragma once
// Local calendar values of host times, with the host's conversion asked once
// per hour of time rather than once per file: wherever both ends of an hour
// have the same offset from UTC, the whole hour has it (no zone changes its
// offset twice within an hour), and the calendar values follow from the
// offset by arithmetic. An hour with a change in it, or a zone whose clock
// counts leap seconds, is left to the host for every time.
#include <array>
#include <ctime>
#include <string>

namespace dosfs {

class LocalTimeCache {
public:
    // The calling thread's.
    static LocalTimeCache& instance();
    // What localtime_r gives; false where it fails.
    bool convert(std::time_t when, std::tm& local);
    // Forgets what was learnt when TZ changed since the last call.
    void checkZone();

private:
    bool convertNew(std::time_t when, std::tm& local);
    struct Hour {
        long long hour = -1;
        long offset = 0;
        bool known = false;
        std::tm start{}; // the local calendar values of the hour's first second
    };
    std::array<Hour, 256> hours_{};
    // Files made together share their second: the last answer is kept.
    struct Last {
        std::time_t when = 0;
        bool known = false;
        std::tm local{};
    };
    Last last_;
    std::string zone_;
    bool zoneSet_ = false;
    bool hostOnly_ = false;
};

} // namespace dosfs
