/*
 * Takes one session from the command line to outcome_, the record of how the run ended. run()
 * serves usage, help and listing first, then reads the settings, checks the terminal, recovers the
 * tables and, when there is something to do, hands over to runMainScreen, which builds tables if
 * needed and then runs one command per key. The commands share the list, the Path and Status
 * windows and outcome_. A false from tablesExist() has two meanings, no tables or a lock that kept
 * them from being read, and tablesRefused() tells them apart. Methods that end the run set
 * outcome_ and return, and their callers unwind from there.
 */
#include "app/Application.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CompareSummaryText.h"
#include "app/LinuxHelp.h"
#include "app/MainScreenLayout.h"
#include "app/PassedOverSummary.h"
#include "app/ProgressPopup.h"
#include "app/PurgeLossText.h"
#include "app/UsageText.h"
#include "builder/DupeScanner.h"
#include "config/ConfigFile.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "tables/TablesLock.h"
#include "list/DupeList.h"
#include "list/TableListing.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "screen/MessageBox.h"
#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"
#include "tables/TableCommit.h"

namespace app {

namespace {

constexpr char PressAnyKey[] = "Press any key to continue...";

} // namespace

Application::Application(int argc, char** argv) : arguments_(argc, argv) {}

void Application::run() {
    // The order of these tests is the precedence: a question mark option wins over --help, and
    // --help over --list.
    if (arguments_.hasOption('?')) {
        showUsage();
        return;
    }
    if (linuxHelpAsked()) {
        // showUsage also records End::Usage, which is why showLinuxHelp sets no end of its own.
        showUsage();
        showLinuxHelp();
        return;
    }
    // Reads the tables only: no settings, no terminal, nothing written.
    if (listRequested()) return;
    // settings_ must be filled before the first tablesExist(): waiting for the lock can bring the
    // screen up early, and setUpScreen takes its mode and colours from settings_.
    config::ConfigFile config;
    config.setFileName("TWINHUNT.INI");
    addSettingDefaults(config);
    config.readFile(arguments_.programPath());
    settings_ = readSettings(config);
    noteSettingsFile(config);
    // The lines on standard error name host paths: the user's shell knows no other.
    const std::string besideProgram = pathBesideProgram("");
    std::string hostDirectory;
    // An empty directory means the program path names none, so "." stands for it. Only a host path
    // is escaped for UTF-8; when it can't be had, the DOS form or a plain phrase is used as it is.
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
    tables::tablecommit::recoverAtStartUp(arguments_.programPath());
    // tablesExist() stands first so that it runs whatever the arguments are, and a refusal by the
    // lock is already recorded when the next line asks.
    bool anythingToDo = tablesExist() || arguments_.argumentCount() != 0 || !searchDirectoriesEmpty();
    // This comes before the usage test because a refusal also makes tablesExist() false. With no
    // arguments and no search directories, showUsage would otherwise replace End::TablesNotRead
    // with End::Usage.
    if (tablesRefused()) return;
    if (!anythingToDo) {
        showUsage();
        return;
    }

    // Does nothing when the wait for the tables has already set the screen up.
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
    // Stops at the first match; listAt stays -1 when neither spelling is present, and the run goes
    // on as usual.
    for (int16_t i = 0; i < arguments_.argumentCount() && listAt < 0; ++i)
        if (std::strcmp(arguments_.argumentAt(i), "--list") == 0 ||
            std::strcmp(arguments_.argumentAt(i), "--list=json") == 0)
            listAt = i;
    if (listAt < 0) return false;
    // The option has to stand alone: "--list C:\T" has two arguments and ends as ListMisused. True
    // is still returned, so that run() stops here instead of starting the main screen.
    if (arguments_.argumentCount() != 1) {
        outcome_.end = RunOutcome::End::ListMisused;
        return true;
    }
    outcome_.end = RunOutcome::End::Listed;
    outcome_.listing =
        list::listTables(arguments_.programPath(),
                   std::strcmp(arguments_.argumentAt(listAt), "--list") == 0 ? list::ListFormat::Text : list::ListFormat::Json);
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
    for (int16_t j = 0; j < arguments_.argumentCount(); ++j)
        if (std::strcmp(arguments_.argumentAt(j), "--help") == 0) return true;
    return false;
}

// Where a file of the program would be: its host path when it is there, else
// its directory's with the name added. False when not even the directory can
// be reached.
static bool placeOf(const std::string& directory, const char* name, std::string& host, bool& found) {
    // The two are joined as they are, so directory must be empty or end with a separator;
    // showLinuxHelp adds the backslash to the current directory for this.
    const std::string path = directory + name;
    found = !fileio::FileLookup(path.c_str(), dos::AnyFileMask).notFound();
    if (found && dos::hostPath(path.c_str(), host)) return true;
    // The look-up may have seen the file while its host path could not be had. The result is then
    // only the directory's path with the name added, so found must not stay true.
    found = false;
    if (!dos::hostPath(directory.c_str(), host)) return false;
    // Avoids a double slash: "/home/u" gives "/home/u/TWINHUNT.INI", and "/" gives
    // "/TWINHUNT.INI".
    host += host.back() == '/' ? name : std::string("/") + name;
    return true;
}

void Application::showLinuxHelp() {
    HelpPlaces places;
    char current[64] = {};
    const uint8_t drive = dos::currentDrive();
    std::string here = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    // The current directory comes without drive or leading backslash. Drive 2 with "OLD\DOCS"
    // gives "C:\OLD\DOCS\"; in the root the text is empty and "C:\" stays as it is.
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
    tables::TablesLock readers(arguments_.programPath(), tables::TablesLock::Reading, &tablesWait_);
    // The lock is held until readers goes out of scope, so both look-ups below fall under the same
    // lock. When reading is refused, the end of the run is recorded here, and callers only have to
    // unwind.
    if (!readers.mayRead()) {
        endWithoutTables(readers.outcome());
        return false;
    }
    // Both files are needed; one without the other counts as no tables.
    if (fileio::FileLookup(pathBesideProgram("DUPES.IDX").c_str(), dos::AnyFileMask).notFound()) return false;
    return !fileio::FileLookup(pathBesideProgram("DUPES.DAT").c_str(), dos::AnyFileMask).notFound();
}

void Application::endWithoutTables(tables::TablesLock::Outcome lock) {
    outcome_.end = RunOutcome::End::TablesNotRead;
    outcome_.tablesLock = lock;
    outcome_.tablesDirectory = tablesDirectory();
}

// The refusal is kept in outcome_.end alone, so code that sets another end has to ask this first,
// as endWithBuild does.
bool Application::tablesRefused() const { return outcome_.end == RunOutcome::End::TablesNotRead; }

std::string Application::tablesDirectory() const {
    const std::string directory = pathBesideProgram("");
    std::string host;
    if (!dos::hostPath(directory.empty() ? "." : directory.c_str(), host)) return directory;
    // Drops the trailing slash, but leaves the root "/" whole.
    if (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

void Application::screenUp() {
    // May be called any number of times: from run(), and from tablesWait_ whenever a wait needs
    // the screen.
    if (screenUp_) return;
    setUpScreen();
    screenUp_ = true;
}

std::string Application::pathBesideProgram(const char* name) const {
    return fileio::pathBesideProgram(arguments_.programPath(), name);
}

bool Application::searchDirectoriesEmpty() const { return settings_.searchDirectories.empty(); }

void Application::setUpScreen() {
    const ColourScheme& colours = settings_.colours;
    screen_.setup(settings_.tallTextMode ? screen::TallTextMode : screen::KeepCurrentMode, colours.desktop.attribute(),
                  colours.screen.attribute());
    screen_.paintDesktop();
    screen::setWindowAttribute(colours.window.attribute());
}

void Application::noteSettingsFile(const config::ConfigFile& config) {
    std::string host;
    // With no file read, or no host path for it, the name reported is where the file would be
    // beside the program, so that the notices can still point to a place.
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

// The notices are built from outcome_ as it stands now. A later change to outcome_ reaches the
// console only when this is called again, which is why each build ends with it.
void Application::passNoticesOn() { console::setEndNotices(noticesOf(outcome_)); }

// The main screen: its layout, the start-up build, the command loop and the
// commands it runs.
void Application::runMainScreen() {
    screen::Screen::hideCursor();
    const int rows = screen::Screen::currentState().rows;
    screen::Screen::printAtScreen(0, 0, "%s", banner);
    screen::Screen::printAtScreen(rows - 1, 0, "%s", keyRow);

    const MainScreenLayout layout = mainScreenLayout(rows);
    // Both windows must exist before the first findDuplicates(), which hands them to the scanner
    // and saves the Path window's title.
    pathWindow = std::make_unique<screen::TextWindow>("Path:", screen::windowSize(4, 76), screen::windowPosition(2, 2), screen::windowAttribute);
    pathWindow->draw();
    statusWindow = std::make_unique<screen::TextWindow>("Status", screen::windowSize(layout.listHeight, 25), screen::windowPosition(6, 53),
                                                screen::windowAttribute);
    statusWindow->draw();

    if (tablesExist()) {
        if (arguments_.argumentCount() != 0) {
            screen::MessageBox question("Command-Line Arguments Specified...", "Re-build duplicate file tables? (Y/N)", "");
            // A rebuild that fails or is stopped keeps the old tables, and they
            // are shown: the Status window beside them says why.
            const bool asked = question.key() == 'y' || question.key() == 'Y';
            // The build runs only after a yes; any key but y or Y keeps the present tables.
            const bool rebuilt = asked && findDuplicates();
            // Asked again because the rebuild may have left no tables, or the lock may now refuse
            // them. Either way there is nothing to list.
            if (!tablesExist()) {
                endWithBuild();
                return;
            }
            // A rebuild that found nothing said so in its box; any other
            // failure is said again when the run ends, however it ends.
            if (asked && !rebuilt && outcome_.build != builder::BuildOutcome::NoDuplicates) {
                outcome_.failedRebuild = outcome_.build;
                passNoticesOn();
            }
        }
    } else if (!findDuplicates()) {
        endWithBuild();
        return;
    }
    if (tablesRefused()) return;

    list = std::make_unique<list::DupeList>(pathWindow.get(), columnHeader, screen::windowPosition(6, 2),
                                      screen::windowSize(layout.listHeight, 46), arguments_.programPath(), &tablesWait_);
    // The list takes its lock outcome from opening the tables, so this has to be asked before the
    // list is set up and shown.
    if (!listHasTables()) return;
    // Before the rows are filled: they show the real names with it.
    list->setLongNames(settings_.longNames);
    list->setCapacity(static_cast<int16_t>(layout.listCapacity), 50);
    const ColourScheme& colours = settings_.colours;
    list->setColours(colours.listNormal.attribute(), colours.listCurrent.attribute(),
                     colours.taggedNormal.attribute(), colours.taggedCurrent.attribute(),
                     colours.deletedNormal.attribute(), colours.deletedCurrent.attribute());
    list->setReferenceColours(colours.referenceNormal.attribute(), colours.referenceCurrent.attribute());
    list->show();

    // All the work is in the condition. dispatchKey is false for Esc and for a rebuild that ends
    // the run; listHasTables is asked after every other key, since a command may have opened the
    // tables again and been refused.
    while (dispatchKey(screen::readKey()) && listHasTables()) {
    }

    // The list holds a plain pointer to the Path window, so it goes first. The members are
    // declared in the order that gives the early returns the same sequence.
    list.reset();
    statusWindow.reset();
    pathWindow.reset();
}

// True means there are tables to show: either this build made them, or it found nothing and older
// ones are still there. It does not by itself mean that new tables were written.
bool Application::findDuplicates(std::vector<std::string> remembered) {
    char savedTitle[screen::TextWindow::TitleSize] = {};
    // The scanner is given the Path window, so its title is saved here and put back after the
    // build.
    pathWindow->copyTitle(savedTitle, sizeof savedTitle);

    // Removals a kill cut short are finished before the tree is walked again.
    dos::finishLeftRemovals(pathBesideProgram("").c_str());
    ProgressPopup popup("Finding Duplicates...");
    builder::DupeScanner scanner(arguments_.count(), arguments_.vector(), statusWindow.get(), pathWindow.get());
    scanner.setMaxFiles(settings_.maxFiles);
    scanner.setReferenceDirectories(settings_.referenceDirectories);
    scanner.setLongPaths(settings_.longPaths);
    scanner.setRememberedDirectories(std::move(remembered));
    // The build cuts its copy of the directories up in place.
    std::string searchDirectories = settings_.searchDirectories;
    const builder::BuildOutcome outcome = scanner.buildTables(searchDirectories.data());

    popup.close();
    pathWindow->setTitle(savedTitle);

    // What the run's end says, should this build end it.
    outcome_.build = outcome;
    // Each by its host path, its DOS form after it.
    outcome_.searched.clear();
    // A directory with a host path is listed as "/home/u/docs (C:\DOCS)", one without by its DOS
    // form alone.
    for (const std::string& directory : scanner.searchedDirectories()) {
        std::string host;
        outcome_.searched.push_back(dos::hostPath(directory.c_str(), host)
                                        ? platform::escapeForUtf8(host) + " (" + directory + ")"
                                        : directory);
    }
    outcome_.missing = scanner.missingDirectories();
    outcome_.fileLimit = scanner.maxFiles();
    std::string logFile;
    // Only a finished build names its log; after any other outcome logFile stays empty.
    if (outcome == builder::BuildOutcome::Built) dos::hostPath(pathBesideProgram("DUPES.LOG").c_str(), logFile);
    outcome_.passedOver = summarisePassedOver(scanner.walkReport(), logFile);
    passNoticesOn();
    // A build stopped before its first find is treated like one that found nothing. One stopped
    // after some finds is not: it returns false without the box.
    const bool nothingFound = outcome == builder::BuildOutcome::NoDuplicates ||
                              (outcome == builder::BuildOutcome::Stopped && scanner.foundCount() == 0);
    if (!nothingFound) return outcome == builder::BuildOutcome::Built;
    screen::MessageBox noDuplicates("Finding Duplicates", "No duplicates found", PressAnyKey);
    return tablesExist();
}

void Application::endWithBuild() {
    // A refusal by the lock is the real reason for the end and must not be replaced by the build.
    if (tablesRefused()) return;
    outcome_.end = RunOutcome::End::BuildEnded;
    // Comes after the end is set: if the lock refuses this look, tablesExist() replaces BuildEnded
    // with TablesNotRead.
    outcome_.tablesKept = tablesExist();
}

// False leaves the command loop. Only Esc and a failed rebuild give it; keys without a case go to
// the list.
bool Application::dispatchKey(KeyCode key) {
    switch (key) {
    case keys::CtrlEnter: shell(); return true;
    case keys::Enter: view(); return true;
    case keys::Esc: return false;
    case keys::Space: list->tagCurrent(); return true;
    case keys::F1: showHelp(); return true;
    case keys::F3: list->findAgain(); return true;
    case keys::F7: purge(); return true;
    case keys::F8: tagMenu(); return true;
    case keys::Slash: list->findPrompt(); return true;
    case keys::F9: return rebuild();
    case keys::F10: compare(); return true;
    case keys::Del: list->deleteCurrent(); return true;
    default: list->handleKey(key); return true;
    }
}

void Application::shell() { screen_.runProgram("COMMAND.COM", nullptr, "To return to TWINHUNT, type 'exit'."); }

void Application::view() {
    if (list->currentIsDeleted()) return;
    tables::PathBuffer path;
    // An empty path means there is no file to show, so no viewer is started.
    if (list->currentPath(path)[0] == '\0') return;
    const char* viewer = settings_.viewer.c_str();
    // Laid out like argv: the program's name first, then the file, then a null pointer as the end
    // mark.
    const char* const arguments[] = {viewer, path.text, nullptr};
    screen_.runProgram(viewer, arguments, nullptr);
}

void Application::showHelp() {
    screen::PopupWindow help("TwinHunt Help", screen::windowSize(16, 70), screen::windowPosition(5, 5), screen::windowAttribute);
    help.popUp();
    help.print("%s", usageText);
    help.print("%s", "\nPress any key to continue...");
    // The key that closes the help is dropped here and runs no command.
    screen::readKey();
    help.restoreUnder();
}

bool Application::rebuild() {
    // Without directories given, the ones that built the tables shown, as
    // their DUPES.LOG names them (host paths, under today's drives).
    std::vector<std::string> remembered;
    // Directories from the command line or the settings take precedence; the remembered ones are
    // used only when both are empty. They are read before closeTables(), while the list still has
    // its tables and their log.
    if (arguments_.argumentCount() == 0 && searchDirectoriesEmpty()) {
        for (const tables::TablesLog::SearchDirectory& directory : list->tables().log().searchDirectories)
            if (!directory.hostPath.empty()) remembered.push_back(directory.hostPath);
        if (remembered.empty()) {
            screen::MessageBox noDirectories("Unable to find duplicates", "No search directories specified", PressAnyKey);
            // Returns before anything is closed, so the present list stays in use.
            return true;
        }
    }
    // The list lets go of the tables before the build replaces them, and reopen() below takes up
    // the result.
    list->closeTables();
    // False here ends the whole run, not just the command. That includes a build stopped after
    // some finds, even when the old tables are still there.
    if (!findDuplicates(std::move(remembered))) {
        endWithBuild();
        return false;
    }
    list->reopen();
    return listHasTables();
}

bool Application::listHasTables() {
    if (tables::TablesLock::mayRead(list->lockOutcome())) return true;
    endWithoutTables(list->lockOutcome());
    return false;
}

bool Application::purgeConfirmed() {
    if (!settings_.confirmPurge) return true;
    const std::optional<int64_t> names = list->namesLosingEveryFile();
    // A known zero needs no question. An unknown number is not taken for zero: the user is asked,
    // with a text that gives no count.
    if (names && *names == 0) return true;
    const std::string message = names ? purgeLossText(static_cast<uint64_t>(*names)) : purgeLossText(std::nullopt);
    screen::MessageBox question("Purge", message.c_str(), "Purge anyway? (Y/N)");
    return question.key() == 'y' || question.key() == 'Y';
}

void Application::purge() {
    if (!purgeConfirmed()) return;
    ProgressPopup popup("Purging Files...");
    // The callback refers to popup, which therefore has to outlive the purge. The rows are drawn
    // only once the popup is closed.
    list->purgeTagged([&popup](uint32_t done, uint32_t tagged) { popup.showCount(done, tagged); });
    popup.close();
    list->drawRows();
}

void Application::tagMenu() {
    const std::optional<list::TagCommand> left = list->tagMenu();
    // No value means the menu left nothing for this method to run.
    if (!left) return;
    // KeepIdentical is the one command that needs comparison results first; any other command
    // handed back is a full comparison of the contents.
    if (*left != list::TagCommand::KeepIdentical) {
        compareContents(false);
        return;
    }
    // A key that stops E's comparison stops E: the tags stay as they were,
    // rather than those of the names not yet compared being cleared.
    if (list->uncomparedGroups() && !compareContents(true)) return;
    list->runTagCommand(list::TagCommand::KeepIdentical);
}

bool Application::compareContents(bool onlyUncompared) {
    ProgressPopup popup("Comparing Files...");
    const list::DupeList::CompareSummary summary =
        list->compareContents(onlyUncompared, [&popup](uint32_t done, uint32_t total) { popup.showCount(done, total); });
    popup.close();
    list->drawRows();
    // Before KeepIdentical a comparison without trouble shows no box, so the tagging follows at
    // once.
    if (onlyUncompared && summary.loaded && summary.saved && summary.unreadable == 0 && !summary.stopped) return true;
    const std::string text = compareSummaryText(summary.loaded, summary.identicalFiles, summary.unreadable,
                                                summary.stopped, summary.saved);
    screen::MessageBox box("Compare Contents", text.c_str(), PressAnyKey);
    // Only a stop gives false. With three unreadable files and no stop, the box tells of them and
    // the result is still true, so tagMenu goes on to the tagging.
    return !summary.stopped;
}

void Application::compare() {
    // The command takes two presses: while markForCompare() is false the pair is not complete, and
    // only the Status window says so. Once it is true, the marked files are compared.
    if (!list->markForCompare()) {
        statusWindow->writeLine("Compare pending...");
        return;
    }
    ProgressPopup popup("Comparing Files...");
    const bool identical = list->compareMarked();
    // The popup stays up behind the result and is closed after it.
    screen::MessageBox result("File Compare", identical ? "Files are Identical!" : "Files differ!", PressAnyKey);
    popup.close();
    statusWindow->writeLine("Compare complete.");
}

} // namespace app
