#pragma once
// One row of the duplicate list's buffer.
#include <cstdint>
#include <memory>

#include "list/RowState.h"

struct RowSlot {
    RowState state = RowPlain;   // the flag as loaded, plus Current while drawn current
    int32_t record = 0;          // record number in DUPES.IDX
    std::unique_ptr<char[]> text; // the row text, width + 1 bytes
    // False when the record's details could not all be read from DUPES.DAT,
    // or its directory did not fit: the path then names no file to act on.
    bool pathKnown = false;
};
