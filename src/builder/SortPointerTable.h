#pragma once
// The builder's sort of a table of fixed-width references.
#include <cstdint>

#include "builder/RecordReferences.h"

namespace builder {

// Compares the entries that first and second point at: negative, zero or
// positive. context is handed through unchanged.
using EntryComparison = int (*)(const void* first, const void* second, const void* context);

// Sorts count entries of width bytes in place by median-of-three partition
// exchange; the order it leaves among equal entries is part of the table
// format, so the steps must not change. Nesting goes into the smaller part
// only, so the depth stays logarithmic even for long runs of equal entries.
// A width of 0 does nothing.
void sortPointerTable(void* table, uint32_t count, uint16_t width, EntryComparison comparison,
                      const void* context = nullptr);

// The same steps over count references into the record buffer (the end
// marker after them is not sorted), in name order (compareNames): what
// sortPointerTable with compareReferencedNames does, without its calls
// through pointers.
void sortNameReferences(RecordReference* table, uint32_t count, const uint8_t* records);

} // namespace builder
