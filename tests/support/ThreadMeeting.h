#pragma once
// A hand-shake that shows how many threads do a piece of work at once: each
// thread's first arrival waits until as many threads as expected have come,
// which they can only do on threads of their own, while none of them can go
// on. A wait that goes on for a minute is a thread that never came, and the
// meeting says so rather than hang the test.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace testsupport {

class ThreadMeeting {
public:
    explicit ThreadMeeting(size_t expected);
    // Cheap after a thread's first call: it may stand in a hot loop.
    void arrive();
    // For a thread that does not come itself: returns once all have come.
    void waitForAll();
    // Every thread that came, and whether one gave up waiting for the rest.
    std::set<std::thread::id> threads();
    bool incomplete();
    // Called by the last of the expected threads to come, while every one
    // of them still waits: what the test looks at then.
    void onceAllCame(std::function<void()> look) { look_ = std::move(look); }

private:
    void waitForTheRest(std::unique_lock<std::mutex>& lock);

    const size_t expected_;
    const unsigned generation_; // tells this meeting from an earlier one at the same address
    std::function<void()> look_;
    std::mutex mutex_;
    std::condition_variable came_;
    std::set<std::thread::id> threads_;
    bool incomplete_ = false;
};

} // namespace testsupport
