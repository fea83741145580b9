#include "builder/SiftDuplicates.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

#include "platform/StableSort.h"
#include "tables/TableRecords.h"

namespace builder {

namespace {

// Below this a stretch of the table takes less time to compare than to
// hand to a thread.
constexpr uint32_t StretchWorthThreads = 1u << 14;

void drop(uint8_t* records, RecordReference& entry) {
    tables::IndexRecord::drop(records + static_cast<size_t>(entry) * tables::IndexRecord::Size);
    entry = NotListed;
}

// A dropped entry is never compared again: each comparison looks ahead.
uint32_t siftInTurn(uint8_t* records, RecordReference* table, uint32_t count) {
    uint32_t pairs = 0;
    bool previousEqual = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (compareNames(referencedName(records, table[i]), referencedName(records, table[i + 1])) == 0) {
            previousEqual = true;
            ++pairs;
        } else if (previousEqual) {
            previousEqual = false; // the last of its group stays
        } else {
            drop(records, table[i]);
        }
    }
    return pairs;
}

} // namespace

uint32_t siftDuplicates(uint8_t* records, RecordReference* table, uint32_t count, unsigned threads) {
    const uint32_t stretches = std::min<uint32_t>(threads, count / StretchWorthThreads);
    // A drop changes a name that a neighbour's comparison reads: on threads
    // every comparison is made first, one byte a position.
    std::unique_ptr<uint8_t[]> equalsNext(stretches > 1 ? new (std::nothrow) uint8_t[count] : nullptr);
    if (!equalsNext) return siftInTurn(records, table, count);
    auto stretch = [&](size_t s, uint32_t& from, uint32_t& to) {
        from = static_cast<uint32_t>(static_cast<uint64_t>(count) * s / stretches);
        to = static_cast<uint32_t>(static_cast<uint64_t>(count) * (s + 1) / stretches);
    };
    std::atomic<uint32_t> pairs{0};
    dos::runTasks(stretches, stretches, [&](size_t s) {
        uint32_t from, to, found = 0;
        stretch(s, from, to);
        for (uint32_t i = from; i < to; ++i) {
            equalsNext[i] = compareNames(referencedName(records, table[i]), referencedName(records, table[i + 1])) == 0;
            found += equalsNext[i];
        }
        pairs += found;
    });
    dos::runTasks(stretches, stretches, [&](size_t s) {
        uint32_t from, to;
        stretch(s, from, to);
        for (uint32_t i = from; i < to; ++i)
            if (!equalsNext[i] && (i == 0 || !equalsNext[i - 1])) drop(records, table[i]);
    });
    return pairs;
}

} // namespace builder
