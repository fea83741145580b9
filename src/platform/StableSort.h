#pragma once
// A stable sort that the platform runs on the threads it reads directories
// ahead with (TWINHUNT_READAHEAD), for a caller that sorts as it would with
// the library's stable sort: the order is the same, since a stable sort has
// only one result. Parts are sorted at once, then merged pairwise, each
// merge taking from the earlier part first among equal elements.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace dos {

// The threads a sort may use: the read-ahead's, at least the caller's one.
unsigned sortThreads();
// Runs task(0) ... task(count - 1), on up to threads threads of which the
// caller's is one, and returns when all have run.
void runTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task);

template <class T, class Less>
void stableSort(T* items, size_t count, Less less) {
    // Below this a sort takes less time than starting threads.
    constexpr size_t PartsWorthThreads = 1u << 15;
    const size_t threads = sortThreads();
    size_t parts = 1;
    while (parts * 2 <= threads && count / (parts * 2) >= PartsWorthThreads) parts *= 2;
    std::unique_ptr<T[]> spare(parts > 1 ? new (std::nothrow) T[count] : nullptr);
    if (!spare) {
        std::stable_sort(items, items + count, less);
        return;
    }
    std::vector<size_t> bounds(parts + 1);
    for (size_t i = 0; i <= parts; ++i) bounds[i] = count * i / parts;
    runTasks(parts, static_cast<unsigned>(parts),
             [&](size_t i) { std::stable_sort(items + bounds[i], items + bounds[i + 1], less); });
    T* from = items;
    T* to = spare.get();
    for (size_t width = 1; width < parts; width *= 2) {
        runTasks(parts / (2 * width), static_cast<unsigned>(parts / (2 * width)), [&](size_t pair) {
            const size_t low = pair * 2 * width, middle = low + width, high = low + 2 * width;
            std::merge(from + bounds[low], from + bounds[middle], from + bounds[middle], from + bounds[high],
                       to + bounds[low], less);
        });
        std::swap(from, to);
    }
    if (from != items) std::copy(from, from + count, items);
}

} // namespace dos
