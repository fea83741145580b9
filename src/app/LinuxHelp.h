#pragma once
// What --help and -h print after the usage text: the keys, where this run
// reads its settings and keeps its tables, the platform variables and the
// manual page.
#include <string>

namespace app {

struct HelpPlaces {
    // Host paths of TWINHUNT.INI in the current directory and in the
    // program's directory, and whether each is there.
    std::string settingsHere, settingsBeside;
    bool settingsHereFound = false, settingsBesideFound = false;
    std::string programDirectory; // host path of the tables' directory
};

// Paths are written with control characters escaped, so each stays on its line.
std::string linuxHelpText(const HelpPlaces& places);

} // namespace app
