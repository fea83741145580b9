#pragma once
// How a reader of the tables waits while another program holds their lock:
// a first wait, then, as long as it says so, further waits of a slice each.
#include <cstdint>

namespace tables {

class ReaderWait {
public:
    static constexpr uint32_t SliceMilliseconds = 100;

    virtual ~ReaderWait() = default;
    // The milliseconds of the first wait.
    virtual uint32_t patience() const = 0;
    // Asked when the first wait ran out and after every slice since: whether
    // to wait on.
    virtual bool waitOn() = 0;
    // The wait ended after waitOn was asked (the lock came, or can't be had).
    virtual void waitEnded() = 0;
};

} // namespace tables
