/*
 * Makes threads wait in arrive until the expected number have come; one mutex guards the set of
 * thread ids, and a generation kept per thread spares later calls the lock.
 */
#include "support/ThreadMeeting.h"

#include <atomic>
#include <chrono>

namespace testsupport {

namespace {
std::atomic<unsigned> meetings{0};
thread_local unsigned lastMeeting = 0; // the generation this thread came to last
} // namespace

ThreadMeeting::ThreadMeeting(size_t expected) : expected_(expected), generation_(++meetings) {}

void ThreadMeeting::arrive() {
    if (lastMeeting == generation_) return;
    lastMeeting = generation_;
    std::unique_lock lock(mutex_);
    threads_.insert(std::this_thread::get_id());
    // The set grows by one id at a time, so at most one arrival sees equality and runs look_. The
    // mutex is still held there, so a look_ that called threads() or incomplete() would deadlock.
    if (threads_.size() == expected_) {
        if (look_) look_();
        came_.notify_all();
        return;
    }
    waitForTheRest(lock);
}

void ThreadMeeting::waitForAll() {
    std::unique_lock lock(mutex_);
    waitForTheRest(lock);
}

void ThreadMeeting::waitForTheRest(std::unique_lock<std::mutex>& lock) {
    if (!came_.wait_for(lock, std::chrono::minutes(1), [this] { return threads_.size() >= expected_; }))
        incomplete_ = true;
}

std::set<std::thread::id> ThreadMeeting::threads() {
    std::lock_guard lock(mutex_);
    return threads_;
}

bool ThreadMeeting::incomplete() {
    std::lock_guard lock(mutex_);
    return incomplete_;
}

} // namespace testsupport
