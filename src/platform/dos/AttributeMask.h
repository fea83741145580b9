#pragma once
// Which entries a find first / find next attribute mask admits.
#include <cstdint>

#include "platform/DosServices.h"

namespace dosfs {

// Plain entries always match; hidden, system and directory entries only when
// the mask has that bit. A mask of exactly the volume-label bit asks for the
// label alone, and the emulated drives have none. Inline: every entry of
// every search is asked.
inline bool matchesAttributeMask(uint8_t attribute, uint8_t mask) {
    if (mask == dos::AttributeVolume) return false;
    constexpr uint8_t Selective = dos::AttributeHidden | dos::AttributeSystem | dos::AttributeDirectory;
    return (attribute & Selective & ~mask) == 0;
}

} // namespace dosfs
