#include "builder/StableNameSort.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/StableSort.h"
#include "tables/TableRecords.h"

namespace builder {

void sortNamesStably(RecordReference* table, uint32_t count, const uint8_t* records) {
    auto name = [records](RecordReference r) { return records + static_cast<size_t>(r) * tables::IndexRecord::Size; };
    // The key of each record's name, by record number: most comparisons end
    // there, in 8 bytes a file rather than the records' 18. Without memory for
    // them the names are compared in the records.
    std::unique_ptr<uint64_t[]> keys(new (std::nothrow) uint64_t[count == 0 ? 1 : count]);
    if (keys) {
        for (uint32_t i = 0; i < count; ++i) keys[table[i]] = nameKey(name(table[i]));
        const uint64_t* key = keys.get();
        // The platform's sort spreads it over its threads; without memory for
        // its buffers it still sorts, in place, in O(n log^2 n).
        dos::stableSort(table, count, [key, &name](RecordReference a, RecordReference b) {
            const int byKeys = compareNameKeys(key[a], key[b]);
            return byKeys != NameKeysUndecided ? byKeys < 0 : compareNamesFrom(name(a), name(b), 8) < 0;
        });
        return;
    }
    std::stable_sort(table, table + count,
                     [&name](RecordReference a, RecordReference b) { return compareNames(name(a), name(b)) < 0; });
}

} // namespace builder
