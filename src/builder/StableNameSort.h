#pragma once
// The sort of a build that may record more files than the default limit.
#include <cstdint>

#include "builder/RecordReferences.h"

namespace builder {

// Sorts count references into the record buffer by name (compareNames) in
// O(n log n), equal names keeping their order (the scan's).
void sortNamesStably(RecordReference* table, uint32_t count, const uint8_t* records);

} // namespace builder
