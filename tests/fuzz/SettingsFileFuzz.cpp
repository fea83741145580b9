// Any bytes as TWINHUNT.INI: the reader never crashes, every setting keeps a
// value, and values fit the buffers the program reads them into.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/Settings.h"
#include "config/ConfigFile.h"
#include "support/FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeDriveFile("TWINHUNT.INI", data, size);
    ConfigFile config;
    config.setFileName("TWINHUNT.INI");
    for (const Setting& setting : settings) config.addDefault(setting.key, setting.defaultValue);
    config.readFile("C:\\TWINHUNT.EXE");
    for (const Setting& setting : settings) {
        char small[30];
        std::memset(small, 'x', sizeof small);
        if (!config.getValue(setting.key, small, sizeof small)) std::abort();
        if (std::memchr(small, '\0', sizeof small) == nullptr) std::abort();
    }
    return 0;
}
