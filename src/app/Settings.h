#pragma once
// The program's settings: each with its key in TWINHUNT.INI, the kind of
// value it holds (which decides its parser), its default, the buffer its
// value is read into and the member of SettingValues it fills, which names
// it. The table keeps the order they are added in: the 21 of the DOS
// program, then TwinHunt's own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/SettingValues.h"
#include "config/TextLineReader.h"

namespace app {

enum class SettingKind : uint8_t {
    Colour,      // a colour name; one that names no colour counts as the default
    ScreenMode,  // "EGAVGA" for the tall text mode, anything else keeps the mode
    Program,     // a program's name or path, used as it is
    Directories, // directories separated by blanks
    FileCount,   // a whole number, optionally with thousands commas
    Switch,      // "On" or "Off"
};

// Short values (colours, the screen mode, switches) are read into 30 bytes:
// a name that long can never be a known one.
constexpr size_t ShortValueSize = 30;
// As long as a settings line, so no program name is ever cut.
constexpr size_t ProgramValueSize = config::TextLineReader::LineSize;
// At most 199 characters of SearchDirectories are searched.
constexpr size_t DirectoriesValueSize = 200;
// Longer MaxFiles values are malformed anyway.
constexpr size_t FileCountValueSize = 16;

// Where a colour's number goes: which pair of the scheme, which half of it.
struct ColourHalf {
    ColourPair ColourScheme::*pair;
    uint8_t ColourPair::*half;
};
// The member a setting fills, of the type its kind's parser gives.
using FlagSetting = bool SettingValues::*;
using TextSetting = std::string SettingValues::*;
using CountSetting = uint32_t SettingValues::*;
using SettingTarget = std::variant<ColourHalf, FlagSetting, TextSetting, CountSetting>;

struct Setting {
    const char* key;
    SettingKind kind;
    const char* defaultValue;
    size_t valueSize; // the terminator included
    SettingTarget target;
};

constexpr size_t SettingCount = 30;
extern const Setting settings[SettingCount];

} // namespace app
