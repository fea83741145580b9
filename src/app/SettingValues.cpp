#include "app/SettingValues.h"

#include <strings.h>
#include <vector>

#include "app/ColourNumber.h"
#include "app/Settings.h"
#include "config/ConfigFile.h"
#include "config/MaxFilesValue.h"

bool tallTextModeChosen(const char* screenMode) { return strcasecmp(screenMode, "EGAVGA") == 0; }

bool switchedOn(const char* value) { return strcasecmp(value, "On") == 0; }

void addSettingDefaults(ConfigFile& config) {
    for (const Setting& setting : settings) config.addDefault(setting.key, setting.defaultValue);
}

SettingValues readSettings(ConfigFile& config) {
    SettingValues values;
    std::vector<char> buffer;
    for (const Setting& setting : settings) {
        buffer.assign(setting.valueSize, '\0');
        // A key the table could not be given memory for has its default.
        const char* text = config.getValue(setting.key, buffer.data(), buffer.size());
        if (!text) text = setting.defaultValue;
        if (setting.kind == SettingKind::Colour) {
            uint8_t number = colourNumber(text);
            if (number == NoColour) number = colourNumber(setting.defaultValue);
            values.colours.*setting.pair.*setting.half = number;
            continue;
        }
        switch (setting.name) {
        case SettingName::ScreenMode: values.tallTextMode = tallTextModeChosen(text); break;
        case SettingName::Viewer: values.viewer = text; break;
        case SettingName::SearchDirectories: values.searchDirectories = text; break;
        case SettingName::MaxFiles: values.maxFiles = maxFilesValue(text); break;
        case SettingName::LongNames: values.longNames = switchedOn(text); break;
        default: break;
        }
    }
    return values;
}
