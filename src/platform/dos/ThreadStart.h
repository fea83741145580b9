#pragma once
// Starting one of the platform's threads. A thread takes no signal: the
// handlers run where the program works. A thread the system won't give (a
// limit on processes or tasks, no memory for its stack) is no failure: the
// caller is told and goes on with the threads it has, or alone.
#include <csignal>
#include <new>
#include <pthread.h>
#include <system_error>
#include <utility>
#include <vector>

namespace dosfs {

template <class Thread, class Body>
bool startThread(Thread& thread, Body&& body) {
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    bool started = true;
    try {
        thread = Thread(std::forward<Body>(body));
    } catch (const std::system_error&) {
        started = false;
    } catch (const std::bad_alloc&) {
        started = false;
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return started;
}

// Up to count more threads of one body into threads; how many started.
template <class Thread, class Body>
unsigned startThreads(std::vector<Thread>& threads, unsigned count, const Body& body) {
    unsigned started = 0;
    try {
        threads.reserve(threads.size() + count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (; started < count; ++started) {
        Thread thread;
        if (!startThread(thread, body)) break;
        threads.push_back(std::move(thread));
    }
    return started;
}

} // namespace dosfs
