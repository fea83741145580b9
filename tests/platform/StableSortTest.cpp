// The platform's stable sort gives the order of the library's stable sort
// on any number of threads, for runs of equal keys long and short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/StableSort.h"
#include "platform/dos/DosFileSystem.h"

namespace {

// Equality covers both fields, so two sorted vectors with the same keys still differ if equal keys
// have changed places.
struct Item {
    uint32_t key;
    uint32_t position; // in the input: shows any change of order among equal keys
    bool operator==(const Item&) const = default;
};

// Repeatable input: the unsigned state wraps modulo 2^32, and the shift drops the low bits, which
// vary least in such a generator. Keys fall in 0 to distinctKeys - 1, so distinctKeys must not be
// 0.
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
        // This setting belongs to the one shared instance, so it outlives the loop; without the
        // reset at the end, 64 threads would carry over into later tests in the process.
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

TEST(StableSort, TasksRunOnceEachOnAsManyThreadsAsAsked) {
    for (unsigned threads : {1u, 2u, 5u}) {
        std::vector<int> runs(37, 0);
        // Tasks need no lock because each writes only its own int.
        dos::runTasks(runs.size(), threads, [&](size_t i) { ++runs[i]; });
        // Counting exact ones catches both a skipped task (0) and a repeated one (2).
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 37) << threads << " threads";
    }
}

} // namespace
