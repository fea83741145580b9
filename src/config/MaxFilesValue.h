#pragma once
// The MaxFiles setting: the most files one build may record.
#include <cstdint>
#include <optional>

namespace config {

constexpr uint32_t DefaultMaxFiles = 16382;
constexpr uint32_t HighestMaxFiles = 10000000;

// Digits, optionally grouped by thousands commas ("16382", "1,000,000"),
// from DefaultMaxFiles to HighestMaxFiles; nothing for a value that is
// missing, malformed or out of range.
std::optional<uint32_t> parseMaxFiles(const char* text);

} // namespace config
