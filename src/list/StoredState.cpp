/*
 * Reduces a flag byte by testing Deleted first: 7 gives 4.
 */
#include "list/StoredState.h"

RowState storedState(uint8_t flagByte) {
    if (flagByte & RowDeleted) return RowDeleted;
    if (flagByte & RowTagged) return RowTagged;
    return RowPlain;
}
