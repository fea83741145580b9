// The threads of the platform's stable sort.
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>

#include "platform/StableSort.h"
#include "platform/dos/DosFileSystem.h"

namespace dos {

unsigned sortThreads() {
    const unsigned threads = dosfs::DosFileSystem::instance().readAheadThreads();
    return threads > 1 ? threads : 1;
}

void runTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) task(i);
    };
    std::vector<std::thread> helpers;
    // The helpers take no signal: the handlers run where the program works.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    for (unsigned i = 1; i < threads && i < count; ++i) helpers.emplace_back(run);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    run();
    for (auto& helper : helpers) helper.join();
}

} // namespace dos
