#pragma once
// The MaxFiles setting: the most files one build may record.
#include <cstdint>

constexpr uint32_t DefaultMaxFiles = 16382;
constexpr uint32_t HighestMaxFiles = 10000000;

// Digits, optionally grouped by thousands commas ("16382", "1,000,000");
// a value that is missing, malformed or outside DefaultMaxFiles to
// HighestMaxFiles gives DefaultMaxFiles.
uint32_t maxFilesValue(const char* text);
