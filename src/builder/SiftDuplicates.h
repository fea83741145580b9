#pragma once
// The sift after the sort: keeps the records whose name occurs more than once.
#include <cstdint>

#include "builder/RecordReferences.h"

namespace builder {

// table: count sorted references and the end marker. Every record whose name
// differs from both sorted neighbours is dropped (IndexRecord::drop), and its
// entry becomes NotListed, so that the index is written without looking at
// it again. Returns the number of positions whose name equals the next one's
// (0: no duplicates). The names are compared on up to threads threads (the
// platform's), all of them before the first record is dropped.
uint32_t siftDuplicates(uint8_t* records, RecordReference* table, uint32_t count, unsigned threads = 1);

} // namespace builder
