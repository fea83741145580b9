// The platform's stable sort gives the order of the library's stable sort
// on any number of threads, for runs of equal keys long and short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/StableSort.h"
#include "support/ThreadMeeting.h"

namespace {

// The comparators below look at key alone, while == compares both fields. Two equal keys that
// change places therefore make otherwise identical results differ.
struct Item {
    uint32_t key;
    uint32_t position; // in the input: shows any change of order among equal keys
    bool operator==(const Item&) const = default;
};

// Gives the same items for the same arguments, so a failure can be repeated. distinctKeys must not
// be 0, as it is the divisor.
std::vector<Item> items(size_t count, uint32_t distinctKeys, uint32_t seed) {
    std::vector<Item> made(count);
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits by design. The low 8 bits are then dropped, since
        // in such a generator they repeat after few steps. With seed 1000 and 7 keys, the first
        // state is 2678429223, shifted 10462614, and the key 1.
        state = state * 1664525u + 1013904223u;
        made[i] = Item{(state >> 8) % distinctKeys, static_cast<uint32_t>(i)};
    }
    return made;
}

TEST(StableSort, SameOrderAsTheLibraryStableSortOnAnyNumberOfThreads) {
    const struct {
        size_t count;
        // With one distinct key the sort must return its input unchanged. A bound of 1 << 30
        // exceeds the 24 bits left after the shift, so there the modulo changes nothing and few
        // keys repeat.
        uint32_t distinctKeys;
    } cases[] = {{0, 1}, {1, 1}, {1000, 7}, {70000, 1}, {70000, 3}, {200001, 50000}, {300000, 1u << 30}};
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    for (unsigned threads : {0u, 1u, 2u, 3u, 8u, 64u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(c.count) + " items of " +
                         std::to_string(c.distinctKeys) + " keys");
            std::vector<Item> expected = items(c.count, c.distinctKeys, static_cast<uint32_t>(c.count));
            std::vector<Item> sorted = expected;
            // A stable order is unique for a given input, so the library's result can be compared
            // item by item.
            std::stable_sort(expected.begin(), expected.end(), byKey);
            dos::stableSort(sorted.data(), sorted.size(), byKey, threads);
            EXPECT_TRUE(sorted == expected);
        }
    }
}

TEST(StableSort, TasksRunOnceEachOnAsManyThreadsAsAsked) {
    const struct {
        size_t tasks;
        unsigned threads;
        // The smaller of tasks and threads: 3 tasks on 8 threads use 3, and no tasks use none, not
        // even the caller's.
        size_t used; // the caller's own among them
    } cases[] = {{37, 1, 1}, {37, 2, 2}, {37, 5, 5}, {3, 8, 3}, {0, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tasks) + " tasks on " + std::to_string(c.threads) + " threads");
        std::vector<int> runs(c.tasks, 0);
        testsupport::ThreadMeeting meeting(c.used);
        dos::runTasks(runs.size(), c.threads, [&](size_t i) {
            meeting.arrive();
            // Needs no lock, because each task writes only the element of its own index.
            ++runs[i];
        });
        // Counting the ones catches both errors: a skipped task leaves 0 and a repeated one leaves
        // 2.
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(c.tasks));
        EXPECT_FALSE(meeting.incomplete());
        const std::set<std::thread::id> used = meeting.threads();
        EXPECT_EQ(used.size(), c.used);
        // The calling thread has to take a share of the work itself whenever there is any.
        EXPECT_EQ(used.contains(std::this_thread::get_id()), c.used > 0);
    }
}

// A sort of enough items runs on as many threads at once as it is handed,
// down to a power of two, one part each.
TEST(StableSort, ASortTakesTheThreadsItIsHanded) {
    const struct {
        unsigned threads;
        size_t used;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}};
    // 131072 items, which is 32768 for each of 4 threads.
    const std::vector<Item> input = items(size_t{1} << 17, 1000, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads");
        std::vector<Item> sorted = input;
        testsupport::ThreadMeeting meeting(c.used);
        // The comparator is the one piece of the test's code that runs inside the sort, so the
        // threads are met there. It is called from several threads at once and must stand that.
        dos::stableSort(sorted.data(), sorted.size(), [&](const Item& a, const Item& b) {
            meeting.arrive();
            return a.key < b.key;
        }, c.threads);
        EXPECT_FALSE(meeting.incomplete());
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) { return a.key < b.key; }));
    }
}

// The call hooks' CALLHOOK_THREADS stands for a system that gives no more
// threads (a limit on processes, no memory for a stack) after the first few.
TEST(StableSort, TasksRunOnceEachOnTheThreadsTheSystemGives) {
    const struct {
        unsigned threads;
        const char* given; // CALLHOOK_THREADS
        // The threads given plus the caller: "2|tasks" allows 2 + 1 = 3, and "0|tasks" leaves the
        // caller to run all 37 tasks alone.
        size_t mostThreads;
    } cases[] = {{5, "0|tasks", 1}, {5, "2|tasks", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, " + c.given);
        setenv("CALLHOOK_THREADS", c.given, 1);
        std::vector<int> runs(37, 0);
        std::vector<std::thread::id> ranOn(runs.size());
        dos::runTasks(runs.size(), c.threads, [&](size_t i) {
            ++runs[i];
            ranOn[i] = std::this_thread::get_id();
        });
        // Cleared before the checks, so the limit does not reach later tests.
        unsetenv("CALLHOOK_THREADS");
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 37);
        // std::unique drops only neighbouring duplicates, so the ids are sorted first to make the
        // count one of distinct threads.
        std::sort(ranOn.begin(), ranOn.end());
        // An upper bound, not an exact count: a quick thread may take tasks before another has
        // started.
        EXPECT_LE(static_cast<size_t>(std::unique(ranOn.begin(), ranOn.end()) - ranOn.begin()), c.mostThreads);
    }
}

TEST(StableSort, ThreadsTheSystemWontGiveLeaveTheOrderAsItIs) {
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    // The sort asks for 8 threads each time and falls short at a different point, and the result
    // must still match the library's item by item.
    for (const char* given : {"0|sort", "1|sort", "3|sort"}) {
        std::vector<Item> expected = items(300000, 1000, 5);
        std::vector<Item> sorted = expected;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        setenv("CALLHOOK_THREADS", given, 1);
        dos::stableSort(sorted.data(), sorted.size(), byKey, 8);
        unsetenv("CALLHOOK_THREADS");
        EXPECT_TRUE(sorted == expected) << given;
    }
}

// The pieces a merge is cut into, each merged alone, give the stable merge
// of the whole, and no piece is much longer than its share.
TEST(StableSort, AMergeCutIntoPiecesMergesAsAWhole) {
    // The rows include runs of very different lengths, an empty first run, a single piece, and
    // inputs small for the pieces asked. With one distinct key the stable merge is just the first
    // run followed by the second.
    const struct {
        size_t firstRun, secondRun;
        uint32_t distinctKeys;
        size_t pieces;
    } cases[] = {{40000, 40000, 1, 8},     {40000, 40000, 3, 8},      {70000, 9000, 1000, 4},
                 {9000, 70000, 1000, 4},   {50000, 50000, 1u << 30, 16}, {30000, 30000, 50, 1},
                 {100, 100, 5, 8},         {0, 20000, 5, 4}};
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRun) + " + " + std::to_string(c.secondRun) + " items of " +
                     std::to_string(c.distinctKeys) + " keys in " + std::to_string(c.pieces) + " pieces");
        // Both runs lie next to each other in one array and are sorted separately. Positions in
        // the first run are all lower, so a wrong order between equal keys of the two runs shows
        // in the comparison.
        std::vector<Item> merged = items(c.firstRun + c.secondRun, c.distinctKeys, 11);
        std::stable_sort(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(c.firstRun), byKey);
        std::stable_sort(merged.begin() + static_cast<std::ptrdiff_t>(c.firstRun), merged.end(), byKey);
        std::vector<Item> expected = merged;
        std::inplace_merge(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.firstRun),
                           expected.end(), byKey);
        std::vector<dos::MergePiece<Item>> pieces;
        Item* first = merged.data();
        // The cut itself must move items into the range of their final piece, because afterwards
        // each piece is merged only within its own bounds.
        dos::cutMerge(first, first + c.firstRun, first + merged.size(), byKey, c.pieces, pieces);
        // Fewer pieces than asked are allowed.
        EXPECT_LE(pieces.size(), c.pieces);
        for (const auto& piece : pieces) {
            if (pieces.size() > 1) {
                // For 80000 items the limit is 60001. A single piece is exempt, as it has to hold
                // the whole merge.
                EXPECT_LE(static_cast<size_t>(piece.last - piece.first), merged.size() * 3 / 4 + 1);
            }
            std::inplace_merge(piece.first, piece.middle, piece.last, byKey);
        }
        EXPECT_TRUE(merged == expected);
    }
}

} // namespace
