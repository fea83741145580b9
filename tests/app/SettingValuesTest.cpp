// The settings table and the typed values read through it.
#include "app/SettingValues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/ColourNumber.h"
#include "app/Settings.h"
#include "config/ConfigFile.h"

using namespace app;

using namespace config;

namespace {

// The values read when TWINHUNT.INI sets lines (key, value) over the defaults.
SettingValues valuesWith(const std::vector<std::pair<std::string, std::string>>& lines) {
    // EXPECT_EQ is used in the loop below because a fatal ASSERT_EQ returns without a value and so
    // would not compile in a function that returns SettingValues. A line that cannot be added is
    // reported, and the reading goes on.
    ConfigFile config;
    // The first entry of a key is the one read, as a line of the file would be.
    for (const auto& [key, value] : lines) EXPECT_EQ(config.addDefault(key.c_str(), value.c_str()), 0);
    // Has to come after the loop: were the defaults added first, each would be the first entry of
    // its key and the line under test would not be read.
    addSettingDefaults(config);
    return readSettings(config);
}

// The background comes first, then the foreground, so (7, 1) means colour 1 on colour 7.
bool samePair(const ColourPair& pair, uint8_t background, uint8_t foreground) {
    return pair.background == background && pair.foreground == foreground;
}

TEST(SettingValues, DefaultsOfEverySetting) {
    const SettingValues values = valuesWith({});
    const ColourScheme& c = values.colours;
    EXPECT_TRUE(samePair(c.desktop, 7, 1));
    EXPECT_TRUE(samePair(c.screen, 1, 15));
    EXPECT_TRUE(samePair(c.window, 1, 14));
    EXPECT_TRUE(samePair(c.listNormal, 1, 15));
    EXPECT_TRUE(samePair(c.listCurrent, 7, 15));
    EXPECT_TRUE(samePair(c.taggedNormal, 1, 14));
    EXPECT_TRUE(samePair(c.taggedCurrent, 7, 14));
    EXPECT_TRUE(samePair(c.deletedNormal, 1, 7));
    EXPECT_TRUE(samePair(c.deletedCurrent, 7, 8));
    // The background fills the high four bits and the foreground the low four: 7 * 16 + 1 = 0x71.
    EXPECT_EQ(c.desktop.attribute(), 0x71);
    EXPECT_FALSE(values.tallTextMode);
    EXPECT_EQ(values.viewer, "GLANCE.COM");
    EXPECT_EQ(values.searchDirectories, "");
    EXPECT_EQ(values.maxFiles, 16382u);
    EXPECT_FALSE(values.longNames);
}

// Every row goes through a ConfigFile of its own, so the two rows of one key, such as ScreenMode,
// cannot affect each other.
TEST(SettingValues, EachValueThroughTheParserOfItsKind) {
    struct Case {
        const char* key;
        std::string value;
        // A plain function pointer, which only a lambda without captures converts to. That is why
        // the rows for the long values build their expected strings again instead of using
        // longViewer or longDirectories.
        bool (*holds)(const SettingValues&);
    };
    // 51 characters more than the 199 that are kept, so the cut shows in the result.
    const std::string longDirectories(250, 'D');
    const std::string longViewer(511, 'V');
    // Where a value should be accepted, the expected result differs from the default:
    // deletedCurrent has foreground 8 by default, so 15 proves that the lower-case key was found.
    // Where it should be refused, the result equals the default, as with "PINK" or a MaxFiles of
    // 12.
    const Case cases[] = {
        {"ScrollCurBackGround", "red", [](const SettingValues& v) { return samePair(v.colours.listCurrent, 4, 15); }},
        {"scrolldelcurforeground", "White",
         [](const SettingValues& v) { return samePair(v.colours.deletedCurrent, 7, 15); }},
        {"WindowForeGround", "LightMagenta", [](const SettingValues& v) { return v.colours.window.foreground == 13; }},
        // A name of no colour leaves the default colour.
        {"DeskTopForeGround", "PINK", [](const SettingValues& v) { return samePair(v.colours.desktop, 7, 1); }},
        {"ScrollSelNrmBackGround", "", [](const SettingValues& v) { return v.colours.taggedNormal.background == 1; }},
        {"ScreenMode", "egavga", [](const SettingValues& v) { return v.tallTextMode; }},
        {"ScreenMode", "VGA", [](const SettingValues& v) { return !v.tallTextMode; }},
        {"LongNames", "ON", [](const SettingValues& v) { return v.longNames; }},
        {"LongNames", "yes", [](const SettingValues& v) { return !v.longNames; }},
        {"ConfirmPurge", "Off", [](const SettingValues& v) { return !v.confirmPurge; }},
        {"ConfirmPurge", "no", [](const SettingValues& v) { return v.confirmPurge; }},
        {"ReferenceDirectories", "C:\\KEEP /srv/a", [](const SettingValues& v) { return v.referenceDirectories == "C:\\KEEP /srv/a"; }},
        {"MaxFiles", "1,000,000", [](const SettingValues& v) { return v.maxFiles == 1000000u; }},
        {"MaxFiles", "12", [](const SettingValues& v) { return v.maxFiles == 16382u; }},
        {"Viewer", "C:\\TOOLS\\LIST.COM /S",
         [](const SettingValues& v) { return v.viewer == "C:\\TOOLS\\LIST.COM /S"; }},
        // The longest line's value is taken whole; the directories are cut at 199.
        {"Viewer", longViewer, [](const SettingValues& v) { return v.viewer == std::string(511, 'V'); }},
        {"SearchDirectories", longDirectories,
         [](const SettingValues& v) { return v.searchDirectories == std::string(199, 'D'); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds(valuesWith({{c.key, c.value}}))) << c.key << "=" << c.value;
}

TEST(SettingValues, ParsersOfModeAndSwitch) {
    // Letter case is ignored but the whole text must match: a leading space is enough to make "
    // EGAVGA" give false.
    const std::pair<const char*, bool> modes[] = {{"EGAVGA", true}, {"egaVga", true}, {"Default", false},
                                                  {"EGA", false},   {"", false},      {" EGAVGA", false}};
    for (const auto& [text, tall] : modes) EXPECT_EQ(tallTextModeChosen(text), tall) << text;
    struct Switch {
        const char* text;
        // The result when the text is neither On nor Off. "1" is listed with both values to show
        // that the answer follows this one.
        bool otherwise;
        bool on;
    };
    const Switch switches[] = {{"On", false, true},  {"on", false, true},  {"ON", false, true},
                               {"Off", true, false}, {"oFF", true, false}, {"1", false, false},
                               {"1", true, true},    {"On ", false, false}, {"", true, true}};
    // The flag is printed as 0 or 1 straight after the text, so a failure of "1" with true reads
    // "11".
    for (const Switch& s : switches) EXPECT_EQ(switchedOn(s.text, s.otherwise), s.on) << s.text << s.otherwise;
}

TEST(SettingsTable, EveryKeyOnceAndEveryMemberFilledOnce) {
    std::set<std::string> keys;
    // Both halves of a pair share the address of their ColourPair, so the bool, true for the
    // background, is needed to tell them apart.
    std::set<std::pair<const void*, bool>> halves;
    std::set<const void*> members;
    // One object serves the whole loop, since addresses identify members only within the same
    // object. Its values play no part.
    const SettingValues values;
    for (const Setting& setting : settings) {
        EXPECT_TRUE(keys.insert(setting.key).second) << setting.key;
        EXPECT_GT(setting.valueSize, 1u) << setting.key;
        // get_if gives null unless the variant holds that type, so each setting enters one branch
        // at most.
        if (const ColourHalf* colour = std::get_if<ColourHalf>(&setting.target)) {
            EXPECT_EQ(setting.kind, SettingKind::Colour) << setting.key;
            EXPECT_NE(colourNumber(setting.defaultValue), NoColour) << setting.key;
            const bool background = colour->half == &ColourPair::background;
            EXPECT_TRUE(halves.insert({&(values.colours.*colour->pair), background}).second) << setting.key;
        } else if (const FlagSetting* flag = std::get_if<FlagSetting>(&setting.target)) {
            // Reads as values.*(*flag): flag points to the variant's content, itself a pointer to
            // member, which is then applied to values. A second row filling the same member yields
            // the same address, and insert reports false.
            EXPECT_TRUE(members.insert(&(values.**flag)).second) << setting.key;
        } else if (const TextSetting* text = std::get_if<TextSetting>(&setting.target)) {
            EXPECT_TRUE(members.insert(&(values.**text)).second) << setting.key;
        } else if (const CountSetting* count = std::get_if<CountSetting>(&setting.target)) {
            EXPECT_TRUE(members.insert(&(values.**count)).second) << setting.key;
        }
    }
    // The eleven pairs, each with both halves, and the eight other values.
    EXPECT_EQ(halves.size(), 2 * sizeof(ColourScheme) / sizeof(ColourPair));
    // Unlike the count of halves, which follows the size of ColourScheme, this number is written
    // by hand and must change when a setting that is not a colour is added or removed.
    EXPECT_EQ(members.size(), 8u);
}

} // namespace
