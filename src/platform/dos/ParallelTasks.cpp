// The threads of the platform's stable sort.
#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

#include "platform/StableSort.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/ThreadStart.h"

namespace dos {

unsigned sortThreads() {
    // Without a machine, the caller's thread alone.
    const dosfs::DosFileSystem* fileSystem = dosfs::fileSystemIfInstalled();
    const unsigned threads = fileSystem ? fileSystem->readAheadThreads() : 0;
    return threads > 1 ? threads : 1;
}

void runTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) task(i);
    };
    // Helpers the system won't give leave their tasks to the others.
    std::vector<std::thread> helpers;
    const size_t wanted = std::min<size_t>(threads, count);
    dosfs::startThreads(helpers, wanted > 1 ? static_cast<unsigned>(wanted - 1) : 0u, run);
    run();
    for (auto& helper : helpers) helper.join();
}

struct TaskGroup::Threads {
    std::vector<std::thread> running;
};

TaskGroup::TaskGroup() : threads_(new (std::nothrow) Threads) {}

TaskGroup::~TaskGroup() { wait(); }

void TaskGroup::start(const std::function<void()>& task) {
    std::thread thread;
    // Without room to hold a thread, or a thread, the task runs at once.
    if (!threads_ || !dosfs::startThread(thread, task)) {
        task();
        return;
    }
    try {
        threads_->running.push_back(std::move(thread));
    } catch (const std::bad_alloc&) {
        thread.join();
    }
}

void TaskGroup::wait() {
    if (!threads_) return;
    for (auto& thread : threads_->running) thread.join();
    threads_->running.clear();
}

} // namespace dos
