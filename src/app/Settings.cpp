/*
 * Defines the settings table that adding defaults and reading values both walk, and proves at
 * compile time that each row's target has the type its kind needs. The colour rows go through a
 * small helper, since they differ only in key, default and the pair and half they fill. The check
 * runs over the finished table, so it has to stay below it.
 */
#include "app/Settings.h"

namespace app {

namespace {

using K = SettingKind;
// Pointers to members rather than values: they choose a half of whichever pair a row names.
constexpr auto Back = &ColourPair::background;
constexpr auto Fore = &ColourPair::foreground;

// Fills in what colour rows share, the kind and the buffer size, and joins pair and half into one
// target.
constexpr Setting colour(const char* key, const char* defaultValue, ColourPair ColourScheme::*pair,
                         uint8_t ColourPair::*half) {
    return {key, K::Colour, defaultValue, ShortValueSize, ColourHalf{pair, half}};
}

} // namespace

// Being constexpr lets the check below read the rows, while the header's extern declaration gives
// the array external linkage. SettingCount must change with the rows: one too many doesn't
// compile, but one too few leaves a zeroed row with a null key, kind Colour and an empty
// ColourHalf, which the type check accepts.
constexpr Setting settings[SettingCount] = {
    colour("DeskTopBackGround", "LIGHTGRAY", &ColourScheme::desktop, Back),
    colour("DeskTopForeGround", "BLUE", &ColourScheme::desktop, Fore),
    colour("ScreenBackGround", "BLUE", &ColourScheme::screen, Back),
    colour("ScreenForeGround", "WHITE", &ColourScheme::screen, Fore),
    colour("WindowBackGround", "BLUE", &ColourScheme::window, Back),
    colour("WindowForeGround", "YELLOW", &ColourScheme::window, Fore),
    colour("ScrollNrmBackGround", "BLUE", &ColourScheme::listNormal, Back),
    colour("ScrollNrmForeGround", "WHITE", &ColourScheme::listNormal, Fore),
    colour("ScrollCurBackGround", "LIGHTGRAY", &ColourScheme::listCurrent, Back),
    colour("ScrollCurForeGround", "WHITE", &ColourScheme::listCurrent, Fore),
    colour("ScrollSelNrmBackGround", "BLUE", &ColourScheme::taggedNormal, Back),
    colour("ScrollSelNrmForeGround", "YELLOW", &ColourScheme::taggedNormal, Fore),
    colour("ScrollSelCurBackGround", "LIGHTGRAY", &ColourScheme::taggedCurrent, Back),
    colour("ScrollSelCurForeGround", "YELLOW", &ColourScheme::taggedCurrent, Fore),
    colour("ScrollDelNrmBackGround", "BLUE", &ColourScheme::deletedNormal, Back),
    colour("ScrollDelNrmForeGround", "LIGHTGRAY", &ColourScheme::deletedNormal, Fore),
    colour("ScrollDelCurBackGround", "LIGHTGRAY", &ColourScheme::deletedCurrent, Back),
    colour("ScrollDelCurForeGround", "DARKGRAY", &ColourScheme::deletedCurrent, Fore),
    {"ScreenMode", K::ScreenMode, "Default", ShortValueSize, &SettingValues::tallTextMode},
    {"Viewer", K::Program, "GLANCE.COM", ProgramValueSize, &SettingValues::viewer},
    {"SearchDirectories", K::Directories, "", DirectoriesValueSize, &SettingValues::searchDirectories},
    {"MaxFiles", K::FileCount, "16,382", FileCountValueSize, &SettingValues::maxFiles},
    {"LongNames", K::Switch, "Off", ShortValueSize, &SettingValues::longNames},
    {"ConfirmPurge", K::Switch, "On", ShortValueSize, &SettingValues::confirmPurge},
    {"ReferenceDirectories", K::Directories, "", DirectoriesValueSize, &SettingValues::referenceDirectories},
    colour("ScrollRefNrmBackGround", "BLUE", &ColourScheme::referenceNormal, Back),
    colour("ScrollRefNrmForeGround", "LIGHTCYAN", &ColourScheme::referenceNormal, Fore),
    colour("ScrollRefCurBackGround", "LIGHTGRAY", &ColourScheme::referenceCurrent, Back),
    colour("ScrollRefCurForeGround", "BLUE", &ColourScheme::referenceCurrent, Fore),
    {"LongPaths", K::Switch, "Off", ShortValueSize, &SettingValues::longPaths},
};

namespace {

// The member each row fills has the type its kind's parser gives.
constexpr bool targetFitsKind(const Setting& setting) {
    // Only the type is compared: a switch row aimed at another bool member passes, so the choice
    // of member rests on the row itself.
    switch (setting.kind) {
    case K::Colour: return std::holds_alternative<ColourHalf>(setting.target);
    case K::ScreenMode:
    case K::Switch: return std::holds_alternative<FlagSetting>(setting.target);
    case K::Program:
    case K::Directories: return std::holds_alternative<TextSetting>(setting.target);
    case K::FileCount: return std::holds_alternative<CountSetting>(setting.target);
    }
    // Reached by a kind without a case above, so a new SettingKind used in the table stops the
    // build until it is given its target type here.
    return false;
}

constexpr bool everyTargetFitsItsKind() {
    for (const Setting& setting : settings)
        if (!targetFitsKind(setting)) return false;
    return true;
}
// readSettings dereferences std::get_if without testing it, and that gives null for a type the
// variant doesn't hold; this assertion rules that out.
static_assert(everyTargetFitsItsKind(), "each setting fills a member of the type its kind's parser gives");

} // namespace

} // namespace app
