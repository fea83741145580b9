#pragma once
// The sort of a build that may record more files than the default limit.
#include <cstdint>
#include <memory>
#include <optional>

#include "builder/RecordReferences.h"
#include "platform/StableSort.h"

namespace builder {

// Sorts references into the record buffer by name (compareNames) in
// O(n log n), equal names keeping their order (the scan's). The records are
// handed over as they are loaded, and the parts of the table they fill are
// sorted beside the loading of the rest, on the platform's threads.
class StableNameSort {
public:
    // table: count references in scan order (fillReferences); threads: the
    // most the sort may use (the platform's).
    StableNameSort(RecordReference* table, uint32_t count, const uint8_t* records, unsigned threads);
    // The first records records of the buffer are loaded.
    void loaded(uint32_t records);
    // Once every record is loaded: the table is sorted when it returns.
    void finish();

private:
    // The key of each record's name, by record number: most comparisons end
    // there, in 8 bytes a file rather than the records' 18.
    struct ByName {
        const uint64_t* key;
        const uint8_t* records;
        bool operator()(RecordReference a, RecordReference b) const;
    };

    RecordReference* table_;
    uint32_t count_;
    const uint8_t* records_;
    std::unique_ptr<uint64_t[]> keys_;
    uint32_t keyed_ = 0; // records whose keys are made
    std::optional<dos::StableSortAsFilled<RecordReference, ByName>> sort_;
};

} // namespace builder
