#pragma once
// The adapter to emulate and the rows it starts with (TWINHUNT_ADAPTER,
// TWINHUNT_ROWS).
#include <string>

#include "platform/video/EmulatedAdapter.h"

namespace console {

struct DisplaySettings {
    video::AdapterKind adapter = video::AdapterKind::Vga;
    int rows = 25;
};

// Null or empty values take the defaults. Empty on success, else the
// one-line complaint naming the variable and the bad part.
std::string parseDisplaySettings(const char* adapter, const char* rows, DisplaySettings& settings);

} // namespace console
