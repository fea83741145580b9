#pragma once
// The message of the question F7 asks before a purge that would leave a name
// with no file.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// "1 name would lose every copy", "1,234 names would lose every copy"; when
// they could not be counted, that some may.
std::string purgeLossText(std::optional<uint64_t> names);

} // namespace app
