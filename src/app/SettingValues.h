#pragma once
// The settings as the program uses them: read once, after TWINHUNT.INI, each
// value through the parser of its kind.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ColourScheme.h"
#include "config/MaxFilesValue.h"

class ConfigFile;

struct SettingValues {
    ColourScheme colours;
    bool tallTextMode = false;
    std::string viewer;
    std::string searchDirectories;
    uint32_t maxFiles = DefaultMaxFiles;
    // The MaxFiles text when it can't be used, as written, for the run's end.
    std::optional<std::string> unusableMaxFiles;
    bool longNames = false;
    bool longPaths = false; // a build walks DOS paths of up to 243 characters
};

// Every setting's key with its default, ahead of what the file sets.
void addSettingDefaults(ConfigFile& config);
SettingValues readSettings(ConfigFile& config);

// The parsers of the kinds that are not plain text.
bool tallTextModeChosen(const char* screenMode); // "EGAVGA", in any case
bool switchedOn(const char* value);             // "On" in any case; anything else is Off
