// The main screen of the Application: layout, the start-up build, the
// command loop and the commands it runs.
#include <cstring>
#include <memory>

#include "app/Application.h"
#include "app/MainScreenLayout.h"
#include "app/UsageText.h"
#include "builder/DupeScanner.h"
#include "config/MaxFilesValue.h"
#include "list/DupeList.h"
#include "screen/MessageBox.h"
#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace {

constexpr char PleaseStandBy[] = "   Please stand by.";
constexpr char PressAnyKey[] = "Press any key to continue...";
constexpr size_t TitleSize = 80;
// A settings line holds at most 511 characters, so no Viewer value is ever cut.
constexpr size_t ViewerSize = 512;
constexpr size_t PathSize = 80;

// The small box that stands over a command while it works.
class ProgressPopup {
public:
    explicit ProgressPopup(const char* title)
        : window_(title, windowSize(5, 26), windowPosition(10, 20), windowAttribute) {
        window_.popUp();
        window_.putText(1, 0, PleaseStandBy, window_.attribute());
    }
    void close() { window_.restoreUnder(); }

private:
    PopupWindow window_;
};

} // namespace

void Application::runMainScreen() {
    hideCursor();
    const int rows = currentState().rows;
    printAtScreen(0, 0, "%s", banner);
    printAtScreen(rows - 1, 0, "%s", keyRow);

    const MainScreenLayout layout = mainScreenLayout(rows);
    pathWindow = std::make_unique<TextWindow>("Path:", windowSize(4, 76), windowPosition(2, 2), windowAttribute);
    pathWindow->draw();
    statusWindow = std::make_unique<TextWindow>("Status", windowSize(layout.listHeight, 25), windowPosition(6, 53),
                                                windowAttribute);
    statusWindow->draw();

    if (tablesExist()) {
        if (argumentCount() != 0) {
            MessageBox question("Command-Line Arguments Specified...", "Re-build duplicate file tables? (Y/N)", "");
            // A build that fails ends the run as a failed F9 does: the tables
            // left are those of an earlier search, not of these arguments.
            if ((question.key() == 'y' || question.key() == 'Y') && !findDuplicates()) {
                endWithBuild();
                return;
            }
        }
    } else if (!findDuplicates()) {
        endWithBuild();
        return;
    }

    list = std::make_unique<DupeList>(pathWindow.get(), columnHeader, windowPosition(6, 2),
                                      windowSize(layout.listHeight, 46), programPath());
    list->setCapacity(static_cast<int16_t>(layout.listCapacity), 50);
    list->setColours(attributeOf(6, 7), attributeOf(8, 9), attributeOf(10, 11), attributeOf(12, 13),
                     attributeOf(14, 15), attributeOf(16, 17));
    list->setLongNames(longNamesOn());
    list->show();

    while (dispatchKey(readKey())) {
    }

    list.reset();
    statusWindow.reset();
    pathWindow.reset();
}

bool Application::findDuplicates() {
    char savedTitle[TitleSize] = {};
    pathWindow->copyTitle(savedTitle, sizeof savedTitle);

    ProgressPopup popup("Finding Duplicates...");
    DupeScanner scanner(count(), vector(), statusWindow.get(), pathWindow.get());
    char searchDirectories[SearchDirectoriesSize] = {};
    config.getValue(settings[SearchDirectoriesSetting].key, searchDirectories, sizeof searchDirectories);
    char maxFiles[MaxFilesSize] = {};
    config.getValue(settings[MaxFilesSetting].key, maxFiles, sizeof maxFiles);
    scanner.setMaxFiles(maxFilesValue(maxFiles));
    const BuildOutcome outcome = scanner.buildTables(searchDirectories);

    popup.close();
    pathWindow->setTitle(savedTitle);

    // What the run's end says, should this build end it.
    outcome_.build = outcome;
    outcome_.searched = scanner.searchedDirectories();
    outcome_.missing = scanner.missingDirectories();
    outcome_.fileLimit = scanner.maxFiles();
    const bool nothingFound = outcome == BuildOutcome::NoDuplicates ||
                              (outcome == BuildOutcome::Stopped && scanner.foundCount() == 0);
    if (!nothingFound) return outcome == BuildOutcome::Built;
    MessageBox noDuplicates("Finding Duplicates", "No duplicates found", PressAnyKey);
    return tablesExist();
}

void Application::endWithBuild() {
    outcome_.end = RunOutcome::End::BuildEnded;
    outcome_.tablesKept = tablesExist();
    const std::string besideProgram = pathBesideProgram("");
    outcome_.programDirectory = besideProgram.empty() ? "the current directory" : besideProgram;
}

bool Application::dispatchKey(KeyCode key) {
    switch (key) {
    case keys::CtrlEnter: shell(); return true;
    case keys::Enter: view(); return true;
    case keys::Esc: return false;
    case keys::Space: list->tagCurrent(); return true;
    case keys::F1: showHelp(); return true;
    case keys::F3: list->findAgain(); return true;
    case keys::F7: purge(); return true;
    case keys::F8: list->tagMenu(); return true;
    case keys::Slash: list->findPrompt(); return true;
    case keys::F9: return rebuild();
    case keys::F10: compare(); return true;
    case keys::Del: list->deleteCurrent(); return true;
    default: list->handleKey(key); return true;
    }
}

void Application::shell() { runProgram("COMMAND.COM", nullptr, "To return to TWINHUNT, type 'exit'."); }

void Application::view() {
    if (list->currentIsDeleted()) return;
    char path[PathSize] = {};
    list->currentPath(path);
    if (path[0] == '\0') return;
    char viewer[ViewerSize] = {};
    if (!config.getValue(settings[ViewerSetting].key, viewer, sizeof viewer))
        std::strncpy(viewer, settings[ViewerSetting].defaultValue, sizeof viewer - 1);
    const char* const arguments[] = {viewer, path, nullptr};
    runProgram(viewer, arguments, nullptr);
}

void Application::showHelp() {
    PopupWindow help("TwinHunt Help", windowSize(16, 70), windowPosition(5, 5), windowAttribute);
    help.popUp();
    help.print("%s", usageText);
    help.print("%s", "\nPress any key to continue...");
    readKey();
    help.restoreUnder();
}

bool Application::rebuild() {
    if (argumentCount() == 0 && searchDirectoriesEmpty()) {
        MessageBox noDirectories("Unable to find duplicates", "No search directories specified", PressAnyKey);
        return true;
    }
    list->closeTables();
    if (!findDuplicates()) {
        endWithBuild();
        return false;
    }
    list->reopen();
    return true;
}

void Application::purge() {
    ProgressPopup popup("Purging Files...");
    list->purgeTagged();
    popup.close();
    list->drawRows();
}

void Application::compare() {
    if (!list->markForCompare()) {
        statusWindow->writeLine("Compare pending...");
        return;
    }
    ProgressPopup popup("Comparing Files...");
    const bool identical = list->compareMarked();
    MessageBox result("File Compare", identical ? "Files are Identical!" : "Files differ!", PressAnyKey);
    popup.close();
    statusWindow->writeLine("Compare complete.");
}
