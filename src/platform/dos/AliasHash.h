#pragma once
// The six base-36 digits of an alias name: a 64-bit FNV-1a of the bytes,
// spread by a final mixer so that names differing in one byte land far apart.
#include <string>
#include <string_view>

namespace dosfs {

std::string aliasHash(std::string_view bytes);

} // namespace dosfs
