#pragma once
// The text form of the screen a headless run writes at every wait for a key.
#include <string>

#include "platform/video/EmulatedAdapter.h"

namespace console {

// "--- screen N rows R cursor ROW,COL|off ---" ("... end ---" for the last),
// the R rows as UTF-8 glyphs, then the R rows of attributes in hex.
std::string screenDump(const video::EmulatedAdapter& adapter, int number, bool last);

} // namespace console
