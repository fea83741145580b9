#include "builder/SortPointerTable.h"

#include <cstddef>
#include <memory>
#include <new>

#include "tables/TableRecords.h"

namespace builder {

namespace {

// The steps of the sort over any table that can compare and exchange two
// of its entries by position.
template <class Entries>
class RangeSorter {
public:
    explicit RangeSorter(Entries entries) : entries_(entries) {}

    void sort(size_t s, size_t n) {
        while (n >= 2) {
            const size_t m = s + n / 2;
            const size_t l = s + n - 1;
            if (cmp(m, l) > 0) swap(m, l);
            // The median of the three goes to s as the pivot.
            if (cmp(m, s) > 0)
                swap(s, m);
            else if (cmp(s, l) > 0)
                swap(s, l);
            if (n == 3) {
                swap(s, m);
                return;
            }
            const size_t i = partition(s, l);
            if (cmp(i, s) < 0) swap(s, i);

            // [s, i) and [i, s + n) are disjoint, so either may go first.
            const size_t lower = i - s;
            const size_t upper = n - lower;
            if (lower < upper) {
                sort(s, lower);
                s = i;
                n = upper;
            } else {
                sort(i, upper);
                n = lower;
            }
        }
    }

private:
    // Entries equal to the pivot at s, other than itself, end up from the
    // returned position on.
    size_t partition(size_t s, size_t l) {
        size_t i = s + 1;
        size_t j = l;
        for (;;) {
            while (cmp(i, s) < 0) {
                if (i >= j) return i;
                ++i;
            }
            while (i < j) {
                if (cmp(s, j) > 0) {
                    swap(i, j);
                    ++i;
                    --j;
                    break;
                }
                --j;
            }
            if (i >= j) return i;
        }
    }

    int cmp(size_t x, size_t y) const { return entries_.compare(x, y); }
    void swap(size_t x, size_t y) { entries_.exchange(x, y); }

    Entries entries_;
};

// Entries of any width, compared by the caller's function.
class OpaqueEntries {
public:
    OpaqueEntries(uint8_t* table, size_t width, EntryComparison comparison, const void* context)
        : table_(table), width_(width), comparison_(comparison), context_(context) {}

    int compare(size_t x, size_t y) const { return comparison_(at(x), at(y), context_); }
    void exchange(size_t x, size_t y) {
        uint8_t* a = at(x);
        uint8_t* b = at(y);
        for (size_t k = 0; k < width_; ++k) {
            const uint8_t t = a[k];
            a[k] = b[k];
            b[k] = t;
        }
    }

private:
    uint8_t* at(size_t position) const { return table_ + position * width_; }

    uint8_t* table_;
    size_t width_;
    EntryComparison comparison_;
    const void* context_;
};

// The build's own table: references into the record buffer, compared by
// name without a call through a pointer.
class NameReferences {
public:
    NameReferences(RecordReference* table, const uint8_t* records) : table_(table), records_(records) {}

    int compare(size_t x, size_t y) const { return compareNames(name(x), name(y)); }
    void exchange(size_t x, size_t y) {
        const RecordReference t = table_[x];
        table_[x] = table_[y];
        table_[y] = t;
    }

protected:
    const uint8_t* name(size_t position) const {
        return records_ + static_cast<size_t>(table_[position]) * tables::IndexRecord::Size;
    }

private:
    RecordReference* table_;
    const uint8_t* records_;
};

// The same with the whole name beside its reference as two numbers (nameKey
// and nameKeyTail): the comparisons never reach into the record buffer.
struct WholeNameKey {
    uint64_t head;
    uint64_t tail;
};

class KeyedNameReferences : public NameReferences {
public:
    KeyedNameReferences(RecordReference* table, const uint8_t* records, WholeNameKey* keys)
        : NameReferences(table, records), keys_(keys) {}

    int compare(size_t x, size_t y) const {
        const int byKeys = compareNameKeys(keys_[x].head, keys_[y].head);
        if (byKeys != NameKeysUndecided) return byKeys;
        if (keys_[x].tail != keys_[y].tail) return keys_[x].tail < keys_[y].tail ? -1 : 1;
        return 0;
    }
    void exchange(size_t x, size_t y) {
        NameReferences::exchange(x, y);
        const WholeNameKey t = keys_[x];
        keys_[x] = keys_[y];
        keys_[y] = t;
    }

private:
    WholeNameKey* keys_;
};

} // namespace

void sortPointerTable(void* table, uint32_t count, uint16_t width, EntryComparison comparison,
                      const void* context) {
    if (width == 0 || table == nullptr) return;
    RangeSorter<OpaqueEntries>(OpaqueEntries(static_cast<uint8_t*>(table), width, comparison, context))
        .sort(0, count);
}

void sortNameReferences(RecordReference* table, uint32_t count, const uint8_t* records) {
    // Without memory for the keys the names are compared in the records.
    std::unique_ptr<WholeNameKey[]> keys(new (std::nothrow) WholeNameKey[count == 0 ? 1 : count]);
    if (!keys) {
        RangeSorter<NameReferences>(NameReferences(table, records)).sort(0, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* name = records + static_cast<size_t>(table[i]) * tables::IndexRecord::Size;
        keys[i].head = nameKey(name);
        keys[i].tail = namefield::zeroBytes(keys[i].head) != 0 ? 0 : nameKeyTail(name);
    }
    RangeSorter<KeyedNameReferences>(KeyedNameReferences(table, records, keys.get())).sort(0, count);
}

} // namespace builder
