#include "app/Application.h"

#include <strings.h>

#include "app/ColourNumber.h"
#include "app/UsageText.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "tables/TablesLock.h"
#include "list/DupeList.h"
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

void Application::showUsage() {
    dos::writeStandardOutput(banner);
    dos::writeStandardOutput("\n");
    dos::writeStandardOutput(usageText);
    outcome_.end = RunOutcome::End::Usage;
}

bool Application::tablesExist() {
    // Not in the middle of another program's commit, when for a moment there
    // is no DUPES.IDX.
    TablesLock readers(programPath(), TablesLock::Reading);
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
