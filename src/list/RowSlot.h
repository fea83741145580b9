#pragma once
// One row of the duplicate list's buffer.
#include <cstdint>
#include <memory>

#include "list/RowState.h"

namespace list {

struct RowSlot {
    RowState state = RowPlain;   // the flag as loaded, plus Current while drawn current
    int32_t record = 0;          // record number in DUPES.IDX
    std::unique_ptr<char[]> text; // the row text, width + 1 bytes
    // The record's 8.3 name: paths are made of it, never of the row text,
    // which may show the real name.
    char name[13] = {};
    // False when the record's details could not all be read from DUPES.DAT,
    // or its directory did not fit: the path then names no file to act on.
    bool pathKnown = false;
};

} // namespace list
