#include "app/Application.h"

#include <cstring>

#include "app/LinuxHelp.h"
#include "app/UsageText.h"
#include "config/ConfigFile.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "tables/TablesLock.h"
#include "list/DupeList.h"
#include "list/TableListing.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "screen/TextWindow.h"
#include "tables/TableCommit.h"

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
    ConfigFile config;
    config.setFileName("TWINHUNT.INI");
    addSettingDefaults(config);
    config.readFile(programPath());
    settings_ = readSettings(config);
    noteSettingsFile(config);
    // The lines on standard error name host paths: the user's shell knows no other.
    const std::string besideProgram = pathBesideProgram("");
    std::string hostDirectory;
    if (dos::hostPath(besideProgram.empty() ? "." : besideProgram.c_str(), hostDirectory))
        outcome_.programDirectory = platform::escapeForUtf8(hostDirectory);
    else
        outcome_.programDirectory = besideProgram.empty() ? "the current directory" : besideProgram;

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
    if (tablesRefused()) return;
    if (!anythingToDo) {
        showUsage();
        return;
    }

    screenUp();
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
    if (argumentCount() != 1) {
        outcome_.end = RunOutcome::End::ListMisused;
        return true;
    }
    outcome_.end = RunOutcome::End::Listed;
    outcome_.listing = listTables(programPath(),
                                  std::strcmp(argumentAt(listAt), "--list") == 0 ? ListFormat::Text : ListFormat::Json);
    outcome_.tablesDirectory = tablesDirectory();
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
    // Not in the middle of another program's commit, when for a moment there
    // is no DUPES.IDX.
    TablesLock readers(programPath(), TablesLock::Reading, &tablesWait_);
    if (!readers.mayRead()) {
        endWithoutTables(readers.outcome());
        return false;
    }
    if (FileLookup(pathBesideProgram("DUPES.IDX").c_str(), dos::AnyFileMask).notFound()) return false;
    return !FileLookup(pathBesideProgram("DUPES.DAT").c_str(), dos::AnyFileMask).notFound();
}

void Application::endWithoutTables(TablesLock::Outcome lock) {
    outcome_.end = RunOutcome::End::TablesNotRead;
    outcome_.tablesLock = lock;
    outcome_.tablesDirectory = tablesDirectory();
}

bool Application::tablesRefused() const { return outcome_.end == RunOutcome::End::TablesNotRead; }

std::string Application::tablesDirectory() const {
    const std::string directory = pathBesideProgram("");
    std::string host;
    if (!dos::hostPath(directory.empty() ? "." : directory.c_str(), host)) return directory;
    if (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

void Application::screenUp() {
    if (screenUp_) return;
    SetUpScreen();
    screenUp_ = true;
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

void Application::noteSettingsFile(const ConfigFile& config) {
    std::string host;
    if (!config.readFrom().empty() && dos::hostPath(config.readFrom().c_str(), host)) {
        outcome_.settingsFile = host;
    } else {
        const std::string directory = pathBesideProgram("");
        if (!dos::hostPath(directory.empty() ? "." : directory.c_str(), host)) host = ".";
        outcome_.settingsFile = host + (host.ends_with('/') ? "" : "/") + config.fileName();
    }
    outcome_.unusableMaxFiles = settings_.unusableMaxFiles;
    outcome_.longPaths = settings_.longPaths;
    passNoticesOn();
}

void Application::passNoticesOn() { console::setEndNotices(noticesOf(outcome_)); }
