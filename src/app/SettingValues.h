#pragma once
// The settings as the program uses them: read once, after TWINHUNT.INI, each
// value through the parser of its kind.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ColourScheme.h"
#include "config/MaxFilesValue.h"

namespace config {
class ConfigFile;
}

namespace app {

struct SettingValues {
    ColourScheme colours;
    bool tallTextMode = false;
    std::string viewer;
    std::string searchDirectories;
    uint32_t maxFiles = config::DefaultMaxFiles;
    // The MaxFiles text when it can't be used, as written, for the run's end.
    std::optional<std::string> unusableMaxFiles;
    bool longNames = false;
    // Off: F7 purges at once, even when a name loses every file.
    bool confirmPurge = true;
    // Directories whose files are never tagged or deleted; a build searches
    // them too.
    std::string referenceDirectories;
    bool longPaths = false; // a build walks DOS paths of up to 243 characters
};

// Every setting's key with its default, ahead of what the file sets.
void addSettingDefaults(config::ConfigFile& config);
SettingValues readSettings(config::ConfigFile& config);

// The parsers of the kinds that are not plain text.
bool tallTextModeChosen(const char* screenMode); // "EGAVGA", in any case
// "On" or "Off" in any case; anything else is otherwise (a switch's default,
// so that a typing error never turns a safeguard off).
bool switchedOn(const char* value, bool otherwise);

} // namespace app
