#pragma once
// The line of the "Purging Files..." box on a long purge.
#include <cstdint>
#include <string>

namespace app {

// "1,234 of 100,000", centred in width columns (cut to width when longer).
std::string purgeProgressText(uint32_t done, uint32_t tagged, size_t width);

} // namespace app
