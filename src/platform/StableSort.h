#pragma once
// A stable sort that the platform runs on the threads it reads directories
// ahead with (TWINHUNT_READAHEAD), for a caller that sorts as it would with
// the library's stable sort: the order is the same, since a stable sort has
// only one result. Parts are sorted at once, then merged pairwise, each
// merge taking from the earlier part first among equal elements. Without
// memory for their buffers the sorts and merges still work, in place.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace dos {

// The threads the machine's sorts may use: the read-ahead's
// (TWINHUNT_READAHEAD), at least the caller's one.
unsigned sortThreads();
// Runs task(0) ... task(count - 1), on up to threads threads of which the
// caller's is one, and returns when all have run.
void runTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task);

// Sorts on up to threads threads, the caller's one among them.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less, unsigned threads) {
    // Below this a sort takes less time than starting threads.
    constexpr size_t PartsWorthThreads = 1u << 15;
    size_t parts = 1;
    while (parts * 2 <= threads && count / (parts * 2) >= PartsWorthThreads) parts *= 2;
    if (parts == 1) {
        std::stable_sort(items, items + count, less);
        return;
    }
    // Each sort and each merge takes a buffer of half its part at most, as
    // the library's sort of the whole does: the threads cost no memory more.
    std::vector<size_t> bounds(parts + 1);
    for (size_t i = 0; i <= parts; ++i) bounds[i] = count * i / parts;
    runTasks(parts, static_cast<unsigned>(parts),
             [&](size_t i) { std::stable_sort(items + bounds[i], items + bounds[i + 1], less); });
    for (size_t width = 1; width < parts; width *= 2) {
        const size_t pairs = parts / (2 * width);
        runTasks(pairs, static_cast<unsigned>(pairs), [&](size_t pair) {
            const size_t low = pair * 2 * width, middle = low + width, high = low + 2 * width;
            std::inplace_merge(items + bounds[low], items + bounds[middle], items + bounds[high], less);
        });
    }
}

// Sorts on the machine's threads.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less) {
    stableSort(items, count, less, sortThreads());
}

} // namespace dos
