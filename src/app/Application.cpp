#include "app/Application.h"

#include "app/UsageText.h"
#include "config/ConfigFile.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "list/DupeList.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "screen/TextWindow.h"
#include "tables/TableCommit.h"

Application::Application(int argc, char** argv) : ScreenProgram(argc, argv) {
    if (hasOption('?')) {
        showUsage();
        return;
    }
    ConfigFile config;
    config.setFileName("TWINHUNT.INI");
    addSettingDefaults(config);
    config.readFile(programPath());
    settings_ = readSettings(config);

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
    if (FileLookup(pathBesideProgram("DUPES.IDX").c_str(), dos::AnyFileMask).notFound()) return false;
    return !FileLookup(pathBesideProgram("DUPES.DAT").c_str(), dos::AnyFileMask).notFound();
}

std::string Application::pathBesideProgram(const char* name) const { return ::pathBesideProgram(programPath(), name); }

bool Application::searchDirectoriesEmpty() const { return settings_.searchDirectories.empty(); }

void Application::SetUpScreen() {
    const ColourScheme& colours = settings_.colours;
    setup(settings_.tallTextMode ? TallTextMode : KeepCurrentMode, colours.desktop.attribute(),
          colours.screen.attribute());
    paintDesktop();
    setWindowAttribute(colours.window.attribute());
}
