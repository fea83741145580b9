#pragma once
// The builder's sort of a table of fixed-width references.
#include <cstdint>

// Compares the entries that first and second point at: negative, zero or
// positive. context is handed through unchanged.
using EntryComparison = int (*)(const void* first, const void* second, const void* context);

// Sorts count entries of width bytes in place by median-of-three partition
// exchange; the order it leaves among equal entries is part of the table
// format, so the steps must not change. Nesting goes into the smaller part
// only, so the depth stays logarithmic even for long runs of equal entries.
// A width of 0 does nothing.
void sortPointerTable(void* table, uint16_t count, uint16_t width, EntryComparison comparison,
                      const void* context = nullptr);
