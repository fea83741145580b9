#pragma once
#include <cstdint>

// State bits of a list row. The flag byte of an IndexRecord holds the state
// without Current; only 0 to 5 occur.
using RowState = uint8_t;
constexpr RowState RowPlain = 0;
constexpr RowState RowCurrent = 1;
constexpr RowState RowTagged = 2;
constexpr RowState RowDeleted = 4;
// A row whose file lies in a reference directory of its tables: never
// stored, taken from the build's log as the rows are read.
constexpr RowState RowReference = 8;
