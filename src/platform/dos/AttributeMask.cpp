/*
 * Tests an entry's attribute byte against a search mask.
 */
#include "platform/dos/AttributeMask.h"

#include "platform/DosServices.h"

namespace dosfs {

bool matchesAttributeMask(uint8_t attribute, uint8_t mask) {
    if (mask == dos::AttributeVolume) return false;
    constexpr uint8_t Selective = dos::AttributeHidden | dos::AttributeSystem | dos::AttributeDirectory;
    // What remains are selective bits the mask lacks; one is enough to reject.
    return (attribute & Selective & ~mask) == 0;
}

} // namespace dosfs
