#pragma once
// The one program object: built from the command line, run() runs the
// program, and outcome() then says how it ended.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOutcome.h"
#include "app/SettingValues.h"
#include "app/TablesWaitBox.h"
#include "cmdline/ArgumentList.h"
#include "screen/Keyboard.h"
#include "screen/Screen.h"

namespace list {
class DupeList;
}
namespace screen {
class TextWindow;
}

namespace app {

class Application {
public:
    Application(int argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The whole program, once; outcome() then says how it ended.
    void run();
    const RunOutcome& outcome() const { return outcome_; }

private:
    // Builds the program's screen: its mode and attributes from the settings.
    void setUpScreen();
    // Writes the usage text; the run then ends with it.
    void showUsage();
    // After the usage text, for --help: keys, places, variables.
    void showLinuxHelp();
    bool tablesExist();
    std::string pathBesideProgram(const char* name) const;
    void runMainScreen();
    // --list or --list=json among the arguments: the tables are written as
    // text (or the run ends saying why not); true when the run is that.
    bool listRequested();
    // remembered: the host directories to search when neither the command
    // line nor the setting names any.
    bool findDuplicates(std::vector<std::string> remembered = {});
    // The run ends with the build that findDuplicates ran last.
    void endWithBuild();
    bool dispatchKey(KeyCode key);
    void showHelp();
    bool rebuild();
    void purge();
    // F8: the tag menu, and C and E with the comparison they run.
    void tagMenu();
    // onlyUncompared: E's comparison of the groups not compared yet, whose
    // end box shows only what went wrong.
    // False when a key stopped it.
    bool compareContents(bool onlyUncompared);
    // Whether F7 may go on: asks when it would leave a name with no file.
    bool purgeConfirmed();
    void compare();
    void view();
    void shell();
    bool searchDirectoriesEmpty() const;
    // Which settings file the run's lines name, and whether its MaxFiles
    // value can be used.
    void noteSettingsFile(const config::ConfigFile& config);
    bool linuxHelpAsked();
    // The run ends: the tables' lock kept it from reading them.
    void endWithoutTables(tables::TablesLock::Outcome lock);
    bool tablesRefused() const;
    // Whether the list's last open of the tables got past their lock; the
    // run ends when not.
    bool listHasTables();
    // The host directory of the tables, as the run's end names it.
    std::string tablesDirectory() const;
    // The program's screen, set up once (the wait for the tables may need it first).
    void screenUp();
    // The notices the run has so far, for an end the platform makes.
    void passNoticesOn();

    cmdline::ArgumentList arguments_;
    // Owns the shared screen state: the user's screen comes back as it goes.
    screen::Screen screen_;
    SettingValues settings_;
    std::unique_ptr<screen::TextWindow> pathWindow;
    std::unique_ptr<screen::TextWindow> statusWindow;
    std::unique_ptr<list::DupeList> list;
    // How the run ends; findDuplicates fills in its last build.
    RunOutcome outcome_;
    bool screenUp_ = false;
    TablesWaitBox tablesWait_{[this] { screenUp(); }};
};

} // namespace app
