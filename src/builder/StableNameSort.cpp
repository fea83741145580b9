#include "builder/StableNameSort.h"

#include <algorithm>
#include <new>

#include "tables/TableRecords.h"

namespace builder {

namespace {

const uint8_t* nameOf(const uint8_t* records, RecordReference r) {
    return records + static_cast<size_t>(r) * tables::IndexRecord::Size;
}

} // namespace

bool StableNameSort::ByName::operator()(RecordReference a, RecordReference b) const {
    const int byKeys = compareNameKeys(key[a], key[b]);
    return byKeys != NameKeysUndecided ? byKeys < 0 : compareNamesFrom(nameOf(records, a), nameOf(records, b), 8) < 0;
}

StableNameSort::StableNameSort(RecordReference* table, uint32_t count, const uint8_t* records, unsigned threads)
    : table_(table), count_(count), records_(records),
      keys_(new (std::nothrow) uint64_t[count == 0 ? 1 : count]) {
    // The platform's sort spreads it over its threads; without memory for
    // its buffers it still sorts, in place, in O(n log^2 n).
    if (keys_) sort_.emplace(table, count, ByName{keys_.get(), records}, threads);
}

void StableNameSort::loaded(uint32_t records) {
    if (!sort_) return;
    for (; keyed_ < records; ++keyed_) keys_[table_[keyed_]] = nameKey(nameOf(records_, table_[keyed_]));
    sort_->filled(records);
}

void StableNameSort::finish() {
    if (sort_) {
        loaded(count_);
        sort_->finish();
        return;
    }
    // Without memory for the keys the names are compared in the records.
    std::stable_sort(table_, table_ + count_, [this](RecordReference a, RecordReference b) {
        return compareNames(nameOf(records_, a), nameOf(records_, b)) < 0;
    });
}

} // namespace builder
