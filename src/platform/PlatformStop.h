#pragma once
// What made the platform end a run before the program could. The platform
// says what happened; the program's table of ends gives the exit status and
// the line on standard error.
#include <cstdint>
#include <string>

namespace machine {

enum class PlatformStop : uint8_t {
    VersionShown,     // --version: the version was printed
    SettingRefused,   // a platform variable, an option or a host path argument can't be used
    NoTerminal,       // the terminal can't be used, or it went away
    ScreenFileFailed, // the TWINHUNT_SCREEN file can't be written
    KeysRanOut,       // a run without terminal waits for a key after the last of TWINHUNT_KEYS
};

struct StopReport {
    int status = 0;
    std::string line; // for standard error, its line feed included; empty for none
};

// detail: what the platform says of it, one line (control characters escaped).
using StopReporter = StopReport (*)(PlatformStop stop, const std::string& detail);

} // namespace machine
