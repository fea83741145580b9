#pragma once
// Numbers as the program's messages write them.
#include <cstdint>
#include <string>

namespace config {

// Decimal digits grouped by thousands commas: 16382 as "16,382".
std::string withThousands(uint64_t value);

} // namespace config
