// The threads of the platform's stable sort.
#include <algorithm>
#include <atomic>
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

} // namespace dos
