#include "app/Application.h"

#include <cstring>
#include <strings.h>

#include "app/ColourNumber.h"
#include "app/LinuxHelp.h"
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
    if (linuxHelpAsked()) {
        showUsage();
        showLinuxHelp();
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
    // The platform hands over no other option that starts with "--list".
    int16_t listAt = -1;
    for (int16_t i = 0; i < argumentCount() && listAt < 0; ++i)
        if (std::strcmp(argumentAt(i), "--list") == 0 || std::strcmp(argumentAt(i), "--list=json") == 0) listAt = i;
    if (listAt < 0) return false;
    outcome_.end = RunOutcome::End::Listed;
    if (argumentCount() != 1) {
        outcome_.listStatus = 2;
        outcome_.listProblem = "--list lists the tables of the last search and takes nothing else";
        return true;
    }
    const ListingOutcome listing = listTables(
        programPath(), std::strcmp(argumentAt(listAt), "--list") == 0 ? ListFormat::Text : ListFormat::Json);
    outcome_.listStatus = listing.status;
    outcome_.listProblem = listing.problem;
    return true;
}

void Application::showUsage() {
    dos::writeStandardOutput(banner);
    dos::writeStandardOutput("\n");
    dos::writeStandardOutput(usageText);
    outcome_.end = RunOutcome::End::Usage;
}

// The platform hands --help and -h over as "--help"; no DOS path looks like it.
bool Application::linuxHelpAsked() {
    for (int16_t j = 0; j < argumentCount(); ++j)
        if (std::strcmp(argumentAt(j), "--help") == 0) return true;
    return false;
}

// Where a file of the program would be: its host path when it is there, else
// its directory's with the name added. False when not even the directory can
// be reached.
static bool placeOf(const std::string& directory, const char* name, std::string& host, bool& found) {
    const std::string path = directory + name;
    found = !FileLookup(path.c_str(), dos::AnyFileMask).notFound();
    if (found && dos::hostPath(path.c_str(), host)) return true;
    found = false;
    if (!dos::hostPath(directory.c_str(), host)) return false;
    host += host.back() == '/' ? name : std::string("/") + name;
    return true;
}

void Application::showLinuxHelp() {
    HelpPlaces places;
    char current[64] = {};
    const uint8_t drive = dos::currentDrive();
    std::string here = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    if (dos::currentDirectory(0, current) && current[0] != '\0') here += std::string(current) + "\\";
    if (!placeOf(here, "TWINHUNT.INI", places.settingsHere, places.settingsHereFound))
        places.settingsHere = "TWINHUNT.INI of the current directory, which DOS can't reach";
    const std::string beside = pathBesideProgram("");
    if (!placeOf(beside, "TWINHUNT.INI", places.settingsBeside, places.settingsBesideFound))
        places.settingsBeside = beside + "TWINHUNT.INI";
    if (!dos::hostPath(beside.c_str(), places.programDirectory)) places.programDirectory = beside;
    dos::writeStandardOutput(linuxHelpText(places).c_str());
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
