#include "app/Settings.h"

namespace {

constexpr Setting colour(SettingName name, const char* key, const char* defaultValue,
                         ColourPair ColourScheme::*pair, uint8_t ColourPair::*half) {
    return {name, key, SettingKind::Colour, defaultValue, ShortValueSize, pair, half};
}

using N = SettingName;
using K = SettingKind;
constexpr auto Back = &ColourPair::background;
constexpr auto Fore = &ColourPair::foreground;

} // namespace

constexpr Setting settings[SettingCount] = {
    colour(N::DeskTopBackGround, "DeskTopBackGround", "LIGHTGRAY", &ColourScheme::desktop, Back),
    colour(N::DeskTopForeGround, "DeskTopForeGround", "BLUE", &ColourScheme::desktop, Fore),
    colour(N::ScreenBackGround, "ScreenBackGround", "BLUE", &ColourScheme::screen, Back),
    colour(N::ScreenForeGround, "ScreenForeGround", "WHITE", &ColourScheme::screen, Fore),
    colour(N::WindowBackGround, "WindowBackGround", "BLUE", &ColourScheme::window, Back),
    colour(N::WindowForeGround, "WindowForeGround", "YELLOW", &ColourScheme::window, Fore),
    colour(N::ScrollNrmBackGround, "ScrollNrmBackGround", "BLUE", &ColourScheme::listNormal, Back),
    colour(N::ScrollNrmForeGround, "ScrollNrmForeGround", "WHITE", &ColourScheme::listNormal, Fore),
    colour(N::ScrollCurBackGround, "ScrollCurBackGround", "LIGHTGRAY", &ColourScheme::listCurrent, Back),
    colour(N::ScrollCurForeGround, "ScrollCurForeGround", "WHITE", &ColourScheme::listCurrent, Fore),
    colour(N::ScrollSelNrmBackGround, "ScrollSelNrmBackGround", "BLUE", &ColourScheme::taggedNormal, Back),
    colour(N::ScrollSelNrmForeGround, "ScrollSelNrmForeGround", "YELLOW", &ColourScheme::taggedNormal, Fore),
    colour(N::ScrollSelCurBackGround, "ScrollSelCurBackGround", "LIGHTGRAY", &ColourScheme::taggedCurrent, Back),
    colour(N::ScrollSelCurForeGround, "ScrollSelCurForeGround", "YELLOW", &ColourScheme::taggedCurrent, Fore),
    colour(N::ScrollDelNrmBackGround, "ScrollDelNrmBackGround", "BLUE", &ColourScheme::deletedNormal, Back),
    colour(N::ScrollDelNrmForeGround, "ScrollDelNrmForeGround", "LIGHTGRAY", &ColourScheme::deletedNormal, Fore),
    colour(N::ScrollDelCurBackGround, "ScrollDelCurBackGround", "LIGHTGRAY", &ColourScheme::deletedCurrent, Back),
    colour(N::ScrollDelCurForeGround, "ScrollDelCurForeGround", "DARKGRAY", &ColourScheme::deletedCurrent, Fore),
    {N::ScreenMode, "ScreenMode", K::ScreenMode, "Default", ShortValueSize},
    {N::Viewer, "Viewer", K::Program, "GLANCE.COM", ProgramValueSize},
    {N::SearchDirectories, "SearchDirectories", K::Directories, "", DirectoriesValueSize},
    {N::MaxFiles, "MaxFiles", K::FileCount, "16,382", FileCountValueSize},
    {N::LongNames, "LongNames", K::Switch, "Off", ShortValueSize},
};

namespace {

constexpr bool rowsInOrderOfNames() {
    for (size_t row = 0; row < SettingCount; ++row)
        if (settings[row].name != static_cast<SettingName>(row)) return false;
    return true;
}
static_assert(rowsInOrderOfNames(), "each setting's row is at the place of its name");

} // namespace

const Setting& settingNamed(SettingName name) { return settings[static_cast<size_t>(name)]; }
