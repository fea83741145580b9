// The main screen of the Application: layout, the start-up build, the
// command loop and the commands it runs.
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "app/MainScreenLayout.h"
#include "app/PassedOverSummary.h"
#include "app/CompareSummaryText.h"
#include "app/PurgeLossText.h"
#include "app/PurgeProgressText.h"
#include "app/UsageText.h"
#include "builder/DupeScanner.h"
#include "list/DupeList.h"
#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "screen/MessageBox.h"
#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace {

constexpr char PleaseStandBy[] = "   Please stand by.";
constexpr char PressAnyKey[] = "Press any key to continue...";

// The small box that stands over a command while it works.
class ProgressPopup {
public:
    explicit ProgressPopup(const char* title)
        : window_(title, windowSize(5, 26), windowPosition(10, 20), windowAttribute) {
        window_.popUp();
        window_.putText(1, 0, PleaseStandBy, window_.attribute());
    }
    void close() { window_.restoreUnder(); }
    // How far a long command got: shown once it has run a second, then
    // drawn again at most some twenty times a second.
    void showCount(uint32_t done, uint32_t total) {
        // Timed from the box's construction, not from the first call. A call at 0.5 s draws
        // nothing, one at 1.20 s draws, one at 1.22 s is dropped and one at 1.25 s draws again. A
        // dropped count isn't kept for later, so the last one may never be seen.
        const auto now = Clock::now();
        if (now - started_ < std::chrono::seconds(1) || now - drawn_ < std::chrono::milliseconds(50)) return;
        drawn_ = now;
        // On the line above "Please stand by.", the box having no other.
        window_.putText(0, 0, purgeProgressText(done, total, InsideWidth).c_str(), window_.attribute());
    }

private:
    using Clock = std::chrono::steady_clock;
    // Two less than the 26 columns the window is made with.
    static constexpr size_t InsideWidth = 24;
    PopupWindow window_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point drawn_{};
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
            // A rebuild that fails or is stopped keeps the old tables, and they
            // are shown: the Status window beside them says why.
            const bool asked = question.key() == 'y' || question.key() == 'Y';
            const bool rebuilt = asked && findDuplicates();
            if (!tablesExist()) {
                endWithBuild();
                return;
            }
            // A rebuild that found nothing said so in its box; any other
            // failure is said again when the run ends, however it ends.
            if (asked && !rebuilt && outcome_.build != BuildOutcome::NoDuplicates) {
                outcome_.failedRebuild = outcome_.build;
                passNoticesOn();
            }
        }
    } else if (!findDuplicates()) {
        endWithBuild();
        return;
    }
    if (tablesRefused()) return;

    list = std::make_unique<DupeList>(pathWindow.get(), columnHeader, windowPosition(6, 2),
                                      windowSize(layout.listHeight, 46), programPath(), &tablesWait_);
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

    while (dispatchKey(readKey()) && listHasTables()) {
    }

    list.reset();
    statusWindow.reset();
    pathWindow.reset();
}

bool Application::findDuplicates(std::vector<std::string> remembered) {
    char savedTitle[TextWindow::TitleSize] = {};
    pathWindow->copyTitle(savedTitle, sizeof savedTitle);

    // Removals a kill cut short are finished before the tree is walked again.
    dos::finishLeftRemovals(pathBesideProgram("").c_str());
    ProgressPopup popup("Finding Duplicates...");
    DupeScanner scanner(count(), vector(), statusWindow.get(), pathWindow.get());
    scanner.setMaxFiles(settings_.maxFiles);
    scanner.setReferenceDirectories(settings_.referenceDirectories);
    scanner.setLongPaths(settings_.longPaths);
    scanner.setRememberedDirectories(std::move(remembered));
    // The build cuts its copy of the directories up in place.
    std::string searchDirectories = settings_.searchDirectories;
    const BuildOutcome outcome = scanner.buildTables(searchDirectories.data());

    popup.close();
    pathWindow->setTitle(savedTitle);

    // What the run's end says, should this build end it.
    outcome_.build = outcome;
    // Each by its host path, its DOS form after it.
    outcome_.searched.clear();
    for (const std::string& directory : scanner.searchedDirectories()) {
        std::string host;
        outcome_.searched.push_back(dos::hostPath(directory.c_str(), host)
                                        ? platform::escapeForUtf8(host) + " (" + directory + ")"
                                        : directory);
    }
    outcome_.missing = scanner.missingDirectories();
    outcome_.fileLimit = scanner.maxFiles();
    std::string logFile;
    if (outcome == BuildOutcome::Built) dos::hostPath(pathBesideProgram("DUPES.LOG").c_str(), logFile);
    outcome_.passedOver = summarisePassedOver(scanner.walkReport(), logFile);
    passNoticesOn();
    const bool nothingFound = outcome == BuildOutcome::NoDuplicates ||
                              (outcome == BuildOutcome::Stopped && scanner.foundCount() == 0);
    if (!nothingFound) return outcome == BuildOutcome::Built;
    MessageBox noDuplicates("Finding Duplicates", "No duplicates found", PressAnyKey);
    return tablesExist();
}

void Application::endWithBuild() {
    if (tablesRefused()) return;
    outcome_.end = RunOutcome::End::BuildEnded;
    outcome_.tablesKept = tablesExist();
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
    case keys::F8: tagMenu(); return true;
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
    PathBuffer path;
    // An empty path means there is no file to open.
    if (list->currentPath(path)[0] == '\0') return;
    const char* viewer = settings_.viewer.c_str();
    // Laid out like argv: the program's name first, then the file, then a null that ends the
    // array.
    const char* const arguments[] = {viewer, path.text, nullptr};
    runProgram(viewer, arguments, nullptr);
}

void Application::showHelp() {
    PopupWindow help("TwinHunt Help", windowSize(16, 70), windowPosition(5, 5), windowAttribute);
    help.popUp();
    help.print("%s", usageText);
    help.print("%s", "\nPress any key to continue...");
    // The key that closes the help is swallowed here and never reaches dispatchKey().
    readKey();
    help.restoreUnder();
}

bool Application::rebuild() {
    // Without directories given, the ones that built the tables shown, as
    // their DUPES.LOG names them (host paths, under today's drives).
    std::vector<std::string> remembered;
    if (argumentCount() == 0 && searchDirectoriesEmpty()) {
        for (const TablesLog::SearchDirectory& directory : list->tables().log().searchDirectories)
            if (!directory.hostPath.empty()) remembered.push_back(directory.hostPath);
        if (remembered.empty()) {
            MessageBox noDirectories("Unable to find duplicates", "No search directories specified", PressAnyKey);
            return true;
        }
    }
    list->closeTables();
    if (!findDuplicates(std::move(remembered))) {
        endWithBuild();
        return false;
    }
    list->reopen();
    return listHasTables();
}

bool Application::listHasTables() {
    if (TablesLock::mayRead(list->lockOutcome())) return true;
    endWithoutTables(list->lockOutcome());
    return false;
}

bool Application::purgeConfirmed() {
    if (!settings_.confirmPurge) return true;
    const std::optional<int64_t> names = list->namesLosingEveryFile();
    if (names && *names == 0) return true;
    const std::string message = names ? purgeLossText(static_cast<uint64_t>(*names)) : purgeLossText(std::nullopt);
    MessageBox question("Purge", message.c_str(), "Purge anyway? (Y/N)");
    return question.key() == 'y' || question.key() == 'Y';
}

void Application::purge() {
    if (!purgeConfirmed()) return;
    ProgressPopup popup("Purging Files...");
    list->purgeTagged([&popup](uint32_t done, uint32_t tagged) { popup.showCount(done, tagged); });
    popup.close();
    list->drawRows();
}

void Application::tagMenu() {
    const std::optional<TagCommand> left = list->tagMenu();
    if (!left) return;
    const bool keepIdentical = *left == TagCommand::KeepIdentical;
    const bool compared = keepIdentical && !list->uncomparedGroups() ? true : compareContents(keepIdentical);
    // A key that stops E's comparison stops E: the tags stay as they were,
    // rather than those of the names not yet compared being cleared.
    if (keepIdentical && compared) list->runTagCommand(TagCommand::KeepIdentical);
}

bool Application::compareContents(bool onlyUncompared) {
    ProgressPopup popup("Comparing Files...");
    const DupeList::CompareSummary summary =
        list->compareContents(onlyUncompared, [&popup](uint32_t done, uint32_t total) { popup.showCount(done, total); });
    popup.close();
    list->drawRows();
    if (onlyUncompared && summary.loaded && summary.saved && summary.unreadable == 0 && !summary.stopped) return true;
    const std::string text = compareSummaryText(summary.loaded, summary.identicalFiles, summary.unreadable,
                                                summary.stopped, summary.saved);
    MessageBox box("Compare Contents", text.c_str(), PressAnyKey);
    return !summary.stopped;
}

void Application::compare() {
    // The first press only marks a file and returns; a later one, with a mark to compare against,
    // goes on to the comparison.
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
