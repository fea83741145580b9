// The platform's stable sort gives the order of the library's stable sort
// on any number of threads, for runs of equal keys long and short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/StableSort.h"
#include "platform/dos/DosFileSystem.h"

namespace {

struct Item {
    uint32_t key;
    uint32_t position; // in the input: shows any change of order among equal keys
    bool operator==(const Item&) const = default;
};

std::vector<Item> items(size_t count, uint32_t distinctKeys, uint32_t seed) {
    std::vector<Item> made(count);
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        made[i] = Item{(state >> 8) % distinctKeys, static_cast<uint32_t>(i)};
    }
    return made;
}

TEST(StableSort, SameOrderAsTheLibraryStableSortOnAnyNumberOfThreads) {
    const struct {
        size_t count;
        uint32_t distinctKeys;
    } cases[] = {{0, 1}, {1, 1}, {1000, 7}, {70000, 1}, {70000, 3}, {200001, 50000}, {300000, 1u << 30}};
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    for (unsigned threads : {0u, 1u, 2u, 3u, 8u, 64u}) {
        dosfs::DosFileSystem::instance().setReadAheadThreads(threads);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(c.count) + " items of " +
                         std::to_string(c.distinctKeys) + " keys");
            std::vector<Item> expected = items(c.count, c.distinctKeys, static_cast<uint32_t>(c.count));
            std::vector<Item> sorted = expected;
            std::stable_sort(expected.begin(), expected.end(), byKey);
            dos::stableSort(sorted.data(), sorted.size(), byKey);
            EXPECT_TRUE(sorted == expected);
        }
    }
    dosfs::DosFileSystem::instance().setReadAheadThreads(0);
}

// The call hooks' CALLHOOK_THREADS stands for a system that gives no more
// threads (a limit on processes, no memory for a stack) after the first few.
TEST(StableSort, TasksRunOnceEachOnAsManyThreadsAsAsked) {
    const struct {
        unsigned threads;
        const char* given; // CALLHOOK_THREADS; null: every thread asked for
        size_t mostThreads;
    } cases[] = {{1, nullptr, 1}, {2, nullptr, 2}, {5, nullptr, 5}, {5, "0|tasks", 1}, {5, "2|tasks", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + (c.given ? c.given : "all given"));
        if (c.given) setenv("CALLHOOK_THREADS", c.given, 1);
        std::vector<int> runs(37, 0);
        std::vector<std::thread::id> ranOn(runs.size());
        dos::runTasks(runs.size(), c.threads, [&](size_t i) {
            ++runs[i];
            ranOn[i] = std::this_thread::get_id();
        });
        unsetenv("CALLHOOK_THREADS");
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 37);
        std::sort(ranOn.begin(), ranOn.end());
        EXPECT_LE(static_cast<size_t>(std::unique(ranOn.begin(), ranOn.end()) - ranOn.begin()), c.mostThreads);
    }
}

TEST(StableSort, ThreadsTheSystemWontGiveLeaveTheOrderAsItIs) {
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    dosfs::DosFileSystem::instance().setReadAheadThreads(8);
    for (const char* given : {"0|sort", "1|sort", "3|sort"}) {
        std::vector<Item> expected = items(300000, 1000, 5);
        std::vector<Item> sorted = expected;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        setenv("CALLHOOK_THREADS", given, 1);
        dos::stableSort(sorted.data(), sorted.size(), byKey);
        unsetenv("CALLHOOK_THREADS");
        EXPECT_TRUE(sorted == expected) << given;
    }
    dosfs::DosFileSystem::instance().setReadAheadThreads(0);
}

} // namespace
