#include "app/Application.h"

#include <cstring>
#include <strings.h>

#include "app/ColourNumber.h"
#include "app/UsageText.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "list/DupeList.h"
#include "list/TableListing.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "screen/TextWindow.h"
#include "tables/TableCommit.h"

namespace {
constexpr size_t ColourValueSize = 30;
} // namespace

Application::Application(int argc, char** argv) : ScreenProgram(argc, argv) {
    if (hasOption('?')) {
        showUsage();
        return;
    }
    // Reads the tables only: no settings, no terminal, nothing written.
    if (listRequested()) return;
    config.setFileName("TWINHUNT.INI");
    for (const Setting& setting : settings) config.addDefault(setting.key, setting.defaultValue);
    config.readFile(programPath());

    // Without a screen to show nothing may be built or written.
    outcome_.terminalProblem = console::terminalProblem();
    if (!outcome_.terminalProblem.empty()) {
        outcome_.end = RunOutcome::End::NoTerminal;
        return;
    }
    // A build killed while it replaced the tables is finished first, so that
    // the tables are always one whole pair, and what it left is tidied.
    tablecommit::recoverAtStartUp(programPath());
    bool anythingToDo = tablesExist() || argumentCount() != 0 || !searchDirectoriesEmpty();
    if (!anythingToDo) {
        showUsage();
        return;
    }

    SetUpScreen();
    runMainScreen();
}

Application::~Application() {
    // The last screen of a run is the program's own, before the user's comes back.
    console::finish();
}

bool Application::listRequested() {
    int16_t listAt = -1;
    for (int16_t i = 0; i < argumentCount() && listAt < 0; ++i)
        if (std::strncmp(argumentAt(i), "--list", 6) == 0) listAt = i;
    if (listAt < 0) return false;
    outcome_.end = RunOutcome::End::Listed;
    const char* option = argumentAt(listAt);
    outcome_.listStatus = 2;
    if (argumentCount() != 1) {
        outcome_.listProblem = "--list lists the tables of the last search and takes nothing else";
    } else if (std::strcmp(option, "--list") == 0 || std::strcmp(option, "--list=json") == 0) {
        const ListingOutcome listing =
            listTables(programPath(), std::strcmp(option, "--list") == 0 ? ListFormat::Text : ListFormat::Json);
        outcome_.listStatus = listing.status;
        outcome_.listProblem = listing.problem;
    } else {
        outcome_.listProblem = std::string(option) + ": the list is --list (text) or --list=json";
    }
    return true;
}

void Application::showUsage() {
    dos::writeStandardOutput(banner);
    dos::writeStandardOutput("\n");
    dos::writeStandardOutput(usageText);
    outcome_.end = RunOutcome::End::Usage;
}

bool Application::tablesExist() {
    if (FileLookup(pathBesideProgram("DUPES.IDX").c_str(), dos::AnyFileMask).notFound()) return false;
    return !FileLookup(pathBesideProgram("DUPES.DAT").c_str(), dos::AnyFileMask).notFound();
}

std::string Application::pathBesideProgram(const char* name) const { return ::pathBesideProgram(programPath(), name); }

bool Application::searchDirectoriesEmpty() {
    char value[SearchDirectoriesSize] = {};
    config.getValue(settings[SearchDirectoriesSetting].key, value, sizeof value);
    return value[0] == '\0';
}

// On or Off in any case; anything else is Off, the DOS view.
bool Application::longNamesOn() {
    char value[ColourValueSize] = {};
    config.getValue(settings[LongNamesSetting].key, value, sizeof value);
    return strcasecmp(value, "On") == 0;
}

void Application::SetUpScreen() {
    char value[ColourValueSize] = {};
    config.getValue(settings[ScreenModeSetting].key, value, sizeof value);
    int mode = strcasecmp(value, "EGAVGA") == 0 ? TallTextMode : KeepCurrentMode;

    for (int row = 0; row < ColourSettingCount; ++row) {
        value[0] = '\0';
        config.getValue(settings[row].key, value, sizeof value);
        uint8_t number = colourNumber(value);
        if (number == NoColour) number = colourNumber(settings[row].defaultValue);
        colourNumbers[row] = number;
    }

    setup(mode, attributeOf(0, 1), attributeOf(2, 3));
    paintDesktop();
    setWindowAttribute(attributeOf(4, 5));
}

uint8_t Application::attributeOf(int background, int foreground) const {
    return static_cast<uint8_t>(colourNumbers[background] << 4 | colourNumbers[foreground]);
}
