#pragma once
#include <string_view>

// The program's name and version: what --version prints.
inline constexpr char programVersion[] = "TwinHunt v1.1";
// The 80-character banner row, which starts with the name and version.
inline constexpr char banner[] = "TwinHunt v1.1                 Duplicate File Finder                             ";
static_assert(sizeof banner == 81, "the banner fills one 80-column row");
static_assert(std::string_view(banner).starts_with(programVersion), "the banner names the version");
// The usage text, every line ending with a line feed.
extern const char usageText[];
