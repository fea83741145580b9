#pragma once
#include <array>
#include <cstddef>

#include "app/ProgramVersion.h"

namespace app {

namespace usagetext {

constexpr size_t BannerColumns = 80;
constexpr char BannerTitle[] = "Duplicate File Finder";
constexpr size_t BannerTitleColumn = 30;

// The banner row: the name and version, the title at its column, blanks to
// the end of the row.
constexpr std::array<char, BannerColumns + 1> makeBanner() {
    std::array<char, BannerColumns + 1> row{};
    for (size_t i = 0; i < BannerColumns; ++i) row[i] = ' ';
    for (size_t i = 0; i + 1 < sizeof programVersion; ++i) row[i] = programVersion[i];
    for (size_t i = 0; i + 1 < sizeof BannerTitle; ++i) row[BannerTitleColumn + i] = BannerTitle[i];
    return row;
}

} // namespace usagetext

static_assert(sizeof programVersion < usagetext::BannerTitleColumn, "the version fits before the banner's title");
inline constexpr std::array<char, usagetext::BannerColumns + 1> bannerRow = usagetext::makeBanner();
// The 80-character banner row, which starts with the name and version.
inline constexpr const char* banner = bannerRow.data();
// The usage text, every line ending with a line feed.
extern const char usageText[];

} // namespace app
