/*
 * Turns configured text into typed settings, driven by the rows of the settings table. The
 * defaults go into the ConfigFile first, then readSettings fetches each key, sends its text
 * through the parser its kind selects and stores the result through the row's member pointer. Text
 * that a parser rejects falls back to a default, so reading goes on to the last row.
 */
#include "app/SettingValues.h"

#include <strings.h>
#include <variant>
#include <vector>

#include "app/ColourNumber.h"
#include "app/Settings.h"
#include "config/ConfigFile.h"
#include "config/MaxFilesValue.h"

namespace app {

bool tallTextModeChosen(const char* screenMode) { return strcasecmp(screenMode, "EGAVGA") == 0; }

bool switchedOn(const char* value, bool otherwise) {
    if (strcasecmp(value, "On") == 0) return true;
    if (strcasecmp(value, "Off") == 0) return false;
    return otherwise;
}

namespace {

// The member a row fills: of the type its kind's parser gives, as the
// table's own check makes sure.
template <class Target> Target targetOf(const Setting& setting) { return *std::get_if<Target>(&setting.target); }

} // namespace

void addSettingDefaults(config::ConfigFile& config) {
    for (const Setting& setting : settings) config.addDefault(setting.key, setting.defaultValue);
}

SettingValues readSettings(config::ConfigFile& config) {
    SettingValues values;
    std::vector<char> buffer;
    for (const Setting& setting : settings) {
        // The buffer is shared by all rows, so it is resized and zeroed for each; nothing of a
        // longer earlier value remains.
        buffer.assign(setting.valueSize, '\0');
        // A key the table could not be given memory for has its default.
        const char* text = config.getValue(setting.key, buffer.data(), buffer.size());
        if (!text) text = setting.defaultValue;
        switch (setting.kind) {
        case SettingKind::Colour: {
            const ColourHalf target = targetOf<ColourHalf>(setting);
            uint8_t number = colourNumber(text);
            if (number == NoColour) number = colourNumber(setting.defaultValue);
            // The first member pointer picks the pair within the scheme, the second the background
            // or foreground byte within that pair.
            values.colours.*target.pair.*target.half = number;
            break;
        }
        case SettingKind::ScreenMode:
            values.*targetOf<FlagSetting>(setting) = tallTextModeChosen(text);
            break;
        case SettingKind::Switch:
            // The inner call parses the row's own default: "ConfirmPurge" set to "Offf" stays
            // true, "LongNames" set to "yes" stays false.
            values.*targetOf<FlagSetting>(setting) = switchedOn(text, switchedOn(setting.defaultValue, false));
            break;
        case SettingKind::Program:
        case SettingKind::Directories:
            values.*targetOf<TextSetting>(setting) = text;
            break;
        case SettingKind::FileCount: {
            const std::optional<uint32_t> count = config::parseMaxFiles(text);
            values.*targetOf<CountSetting>(setting) = count.value_or(config::DefaultMaxFiles);
            // The rejected text is kept beside the fallback count, so the end of the run can quote
            // it.
            if (!count) values.unusableMaxFiles = text;
            break;
        }
        }
    }
    return values;
}

} // namespace app
