#pragma once
// The program's settings, with their defaults, in the order they are added:
// the 21 of the DOS program, then TwinHunt's own.

struct Setting {
    const char* key;
    const char* defaultValue;
};

constexpr int SettingCount = 23;
constexpr int ColourSettingCount = 18;
extern const Setting settings[SettingCount];

// Indices of the settings that are not colours.
constexpr int ScreenModeSetting = 18;
constexpr int ViewerSetting = 19;
constexpr int SearchDirectoriesSetting = 20;
constexpr int MaxFilesSetting = 21;
constexpr int LongNamesSetting = 22;

// The buffer SearchDirectories is read into: at most 199 characters.
constexpr unsigned SearchDirectoriesSize = 200;
// The buffer MaxFiles is read into: longer values are malformed anyway.
constexpr unsigned MaxFilesSize = 16;
