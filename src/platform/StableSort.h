#pragma once
// A stable sort that the platform runs on the threads it reads directories
// ahead with (TWINHUNT_READAHEAD), for a caller that sorts as it would with
// the library's stable sort: the order is the same, since a stable sort has
// only one result. Parts are sorted at once, then merged pairwise, each
// merge taking from the earlier part first among equal elements and cut
// into pieces merged at once. Without memory for their buffers the sorts
// and merges still work, in place.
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

// One piece of a merge: the sorted [first, middle) and [middle, last).
template <class T>
struct MergePiece {
    T* first;
    T* middle;
    T* last;
};

// Cuts the merge of [first, middle) and [middle, last) into up to pieces
// merges of their own, in order, as the library's merge without a buffer
// divides one: the longer run is cut in its middle, the other where that
// element would go (after its equals in the earlier run, before those in
// the later), and the two inner parts change places. Every element of a
// piece then goes before every element of the pieces after it, as the
// stable merge of the whole would have it.
template <class T, class Less>
void cutMerge(T* first, T* middle, T* last, Less less, size_t pieces, std::vector<MergePiece<T>>& cut) {
    if (first == middle || middle == last) return;
    // Below this a piece takes less time to merge than to hand to a thread.
    constexpr ptrdiff_t PieceWorthCutting = 1 << 13;
    if (pieces <= 1 || last - first < PieceWorthCutting) {
        cut.push_back({first, middle, last});
        return;
    }
    T* firstCut;
    T* secondCut;
    if (middle - first >= last - middle) {
        firstCut = first + (middle - first) / 2;
        secondCut = std::lower_bound(middle, last, *firstCut, less);
    } else {
        secondCut = middle + (last - middle) / 2;
        firstCut = std::upper_bound(first, middle, *secondCut, less);
    }
    T* newMiddle = std::rotate(firstCut, middle, secondCut);
    cutMerge(first, firstCut, newMiddle, less, pieces / 2, cut);
    cutMerge(newMiddle, secondCut, last, less, pieces - pieces / 2, cut);
}

// Sorts on up to threads threads, the caller's one among them.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less, unsigned threads) {
    // Below this a part takes less time to sort than to hand to a thread.
    constexpr size_t PartsWorthThreads = 1u << 13;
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
    // Each round of merges is cut into as many pieces as there are threads,
    // so that the last merges, of few long runs, keep them all at work.
    std::vector<MergePiece<T>> pieces;
    for (size_t width = 1; width < parts; width *= 2) {
        pieces.clear();
        const size_t pairs = parts / (2 * width);
        for (size_t pair = 0; pair < pairs; ++pair) {
            const size_t low = pair * 2 * width, middle = low + width, high = low + 2 * width;
            cutMerge(items + bounds[low], items + bounds[middle], items + bounds[high], less, parts / pairs, pieces);
        }
        runTasks(pieces.size(), static_cast<unsigned>(parts), [&](size_t i) {
            std::inplace_merge(pieces[i].first, pieces[i].middle, pieces[i].last, less);
        });
    }
}

// Sorts on the machine's threads.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less) {
    stableSort(items, count, less, sortThreads());
}

} // namespace dos
