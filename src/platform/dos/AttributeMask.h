#pragma once
// Which entries a find first / find next attribute mask admits.
#include <cstdint>

namespace dosfs {

// Plain entries always match; hidden, system and directory entries only when
// the mask has that bit. A mask of exactly the volume-label bit asks for the
// label alone, and the emulated drives have none.
bool matchesAttributeMask(uint8_t attribute, uint8_t mask);

} // namespace dosfs
