/*
 * Holds the usage text as adjacent literals that join into one string, in which each doubled
 * backslash stands for a single one.
 */
#include "app/UsageText.h"

namespace app {

const char usageText[] =
    "Finds and displays all the duplicate files on one or more hard disks.\n"
    "\n"
    "Usage: TWINHUNT <drive\\dir> [drive\\dir]\n"
    "   ex: twinhunt c:\\ d:\\\n"
    "   ex: twinhunt c:\\dos d:\\newdos e:\\olddos\n"
    "\n"
    "You can limit the duplicate file search to specific directories by\n"
    "specifying them.\n"
    "\n"
    "Other settings can be controlled via TWINHUNT.INI\n";

} // namespace app
