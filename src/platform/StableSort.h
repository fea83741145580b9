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
#include <memory>
#include <vector>

namespace dos {

// The threads the machine's sorts may use: the read-ahead's
// (TWINHUNT_READAHEAD), at least the caller's one.
unsigned sortThreads();
// Runs task(0) ... task(count - 1), on up to threads threads of which the
// caller's is one, and returns when all have run.
void runTasks(size_t count, unsigned threads, const std::function<void(size_t)>& task);

// Tasks started one at a time, each on a thread of its own, or run at once
// on the caller's when the system gives none; wait (or the end of the group)
// returns once all have run.
class TaskGroup {
public:
    TaskGroup();
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;
    void start(const std::function<void()>& task);
    void wait();

private:
    struct Threads;
    std::unique_ptr<Threads> threads_;
};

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

// The parts a sort of count items on up to threads threads is cut into: a
// power of two, each part worth a thread.
inline size_t sortParts(size_t count, unsigned threads) {
    // Below this a part takes less time to sort than to hand to a thread.
    constexpr size_t PartsWorthThreads = 1u << 13;
    size_t parts = 1;
    while (parts * 2 <= threads && count / (parts * 2) >= PartsWorthThreads) parts *= 2;
    return parts;
}

// Where each of parts parts of count items begins, and the end.
inline std::vector<size_t> partBounds(size_t count, size_t parts) {
    std::vector<size_t> bounds(parts + 1);
    for (size_t i = 0; i <= parts; ++i) bounds[i] = count * i / parts;
    return bounds;
}

// Merges the sorted parts between bounds pairwise, round by round. Each
// round is cut into as many pieces as there are parts, so that the last
// merges, of few long runs, keep every thread at work.
template <class T, class Less>
void mergeParts(T* items, const std::vector<size_t>& bounds, Less less) {
    const size_t parts = bounds.size() - 1;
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

// Sorts on up to threads threads, the caller's one among them.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less, unsigned threads) {
    const size_t parts = sortParts(count, threads);
    if (parts == 1) {
        std::stable_sort(items, items + count, less);
        return;
    }
    // Each sort and each merge takes a buffer of half its part at most, as
    // the library's sort of the whole does: the threads cost no memory more.
    const std::vector<size_t> bounds = partBounds(count, parts);
    runTasks(parts, static_cast<unsigned>(parts),
             [&](size_t i) { std::stable_sort(items + bounds[i], items + bounds[i + 1], less); });
    mergeParts(items, bounds, less);
}

// The same sort of items that the caller puts in place from the front, as
// it reads them: each part is sorted on a thread of its own as soon as it is
// all there, beside the reading of the next; the last on the caller's.
template <class T, class Less>
class StableSortAsFilled {
public:
    StableSortAsFilled(T* items, size_t count, Less less, unsigned threads)
        : items_(items), count_(count), less_(less), bounds_(partBounds(count, sortParts(count, threads))) {}

    // The items before upTo are in place.
    void filled(size_t upTo) {
        for (; next_ + 2 < bounds_.size() && bounds_[next_ + 1] <= upTo; ++next_) {
            const size_t part = next_;
            sorts_.start([this, part] { std::stable_sort(items_ + bounds_[part], items_ + bounds_[part + 1], less_); });
        }
    }
    // Once every item is in place: sorted when it returns.
    void finish() {
        filled(count_);
        std::stable_sort(items_ + bounds_[next_], items_ + count_, less_);
        sorts_.wait();
        mergeParts(items_, bounds_, less_);
    }

private:
    T* items_;
    size_t count_;
    Less less_;
    std::vector<size_t> bounds_;
    size_t next_ = 0; // the first part not yet started
    TaskGroup sorts_;
};

// Sorts on the machine's threads.
template <class T, class Less>
void stableSort(T* items, size_t count, Less less) {
    stableSort(items, count, less, sortThreads());
}

} // namespace dos
