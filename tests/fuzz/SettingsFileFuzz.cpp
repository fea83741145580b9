// Any bytes as TWINHUNT.INI: the reader never crashes, every setting keeps a
// value, and values fit the buffers the program reads them into.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "app/SettingValues.h"
#include "app/Settings.h"
#include "config/ConfigFile.h"
#include "support/FuzzDrive.h"

using namespace app;

using namespace config;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeDriveFile("TWINHUNT.INI", data, size);
    ConfigFile config;
    config.setFileName("TWINHUNT.INI");
    addSettingDefaults(config);
    config.readFile("C:\\TWINHUNT.EXE");
    for (const Setting& setting : settings) {
        char small[30];
        std::memset(small, 'x', sizeof small);
        if (!config.getValue(setting.key, small, sizeof small)) std::abort();
        if (std::memchr(small, '\0', sizeof small) == nullptr) std::abort();
    }
    // Every colour is one of the sixteen, whatever the file says.
    const SettingValues values = readSettings(config);
    for (const Setting& setting : settings) {
        const ColourHalf* colour = std::get_if<ColourHalf>(&setting.target);
        if (colour && values.colours.*colour->pair.*colour->half > 15) std::abort();
    }
    if (values.searchDirectories.size() >= DirectoriesValueSize) std::abort();
    return 0;
}
