#pragma once
// The keyboard of a headless run: TWINHUNT_KEYS, names separated by blanks,
// each with an optional repeat count (Down*29) and busy mark (!Esc).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct ScriptedKey {
    uint16_t code = 0; // character, or 100h + scan code
    bool busy = false; // pressed while the program works: a poll sees it
    bool operator==(const ScriptedKey&) const = default;
};

// Empty on success, else the complaint naming TWINHUNT_KEYS and the bad name.
std::string parseKeyScript(std::string_view script, std::vector<ScriptedKey>& keys);

} // namespace console
