#include "builder/StableNameSort.h"

#include <algorithm>

#include "builder/TableRecords.h"

void sortNamesStably(RecordReference* table, uint32_t count, const uint8_t* records) {
    // Without memory for its buffer the standard stable sort still sorts, in
    // place, in O(n log^2 n).
    std::stable_sort(table, table + count, [records](RecordReference a, RecordReference b) {
        return compareNames(records + static_cast<size_t>(a) * IndexRecord::Size,
                            records + static_cast<size_t>(b) * IndexRecord::Size) < 0;
    });
}
