#pragma once
// The states the flag byte of an IndexRecord stores.
#include <cstdint>

namespace tables {

enum class StoredState : uint8_t { Plain = 0, Tagged = 2, Deleted = 4 };

// The state a flag byte read from a table stands for: Deleted wins over
// Tagged and other bits are dropped, so a damaged byte can't pick a state
// that doesn't exist or make a deleted record taggable.
StoredState storedState(uint8_t flagByte);

} // namespace tables
