#pragma once
// The state a row takes from a flag byte read from a table: Deleted wins over
// Tagged, Current and unknown bits are dropped, so a damaged byte can't pick
// a colour that doesn't exist or make a deleted row taggable.
#include <cstdint>

#include "list/RowState.h"

RowState storedState(uint8_t flagByte);
