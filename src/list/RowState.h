#pragma once
#include <cstdint>

#include "tables/StoredState.h"

namespace list {

// State bits of a list row: the record's stored state and the bits the list
// adds, which are never stored.
using RowState = uint8_t;
constexpr RowState RowPlain = static_cast<RowState>(tables::StoredState::Plain);
constexpr RowState RowCurrent = 1; // drawn as the current row
constexpr RowState RowTagged = static_cast<RowState>(tables::StoredState::Tagged);
constexpr RowState RowDeleted = static_cast<RowState>(tables::StoredState::Deleted);
// A row whose file lies in a reference directory of its tables: taken from
// the build's log as the rows are read.
constexpr RowState RowReference = 8;

static_assert((RowCurrent & (RowTagged | RowDeleted)) == 0 && (RowReference & (RowTagged | RowDeleted)) == 0,
              "the list's own bits lie beside the stored ones");

// The stored state of a flag byte or of a row's state, as a row's bits.
inline RowState storedRowState(uint8_t flagOrState) { return static_cast<RowState>(tables::storedState(flagOrState)); }

} // namespace list
