/*
 * Reads a record's flag byte as one state: 6 gives Deleted, 3 Tagged, 9 Plain.
 */
#include "tables/StoredState.h"

namespace tables {

StoredState storedState(uint8_t flagByte) {
    if (flagByte & static_cast<uint8_t>(StoredState::Deleted)) return StoredState::Deleted;
    if (flagByte & static_cast<uint8_t>(StoredState::Tagged)) return StoredState::Tagged;
    return StoredState::Plain;
}

} // namespace tables
