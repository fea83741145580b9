#pragma once
// The one program object: its construction runs the whole program, and
// outcome() then says how it ended.
#include <cstdint>
#include <memory>
#include <string>

#include "app/RunOutcome.h"
#include "app/ScreenProgram.h"
#include "app/Settings.h"
#include "config/ConfigFile.h"
#include "screen/Keyboard.h"

class DupeList;
class TextWindow;

class Application : public ScreenProgram {
public:
    Application(int argc, char** argv);
    ~Application() override;

    void SetUpScreen() override;
    // Writes the usage text; the run then ends with it.
    void showUsage();
    // After the usage text, for --help: keys, places, variables.
    void showLinuxHelp();
    bool tablesExist();
    std::string pathBesideProgram(const char* name) const;
    const RunOutcome& outcome() const { return outcome_; }

private:
    void runMainScreen();
    // --list or --list=json among the arguments: the tables are written as
    // text (or the run ends saying why not); true when the run is that.
    bool listRequested();
    bool findDuplicates();
    // The run ends with the build that findDuplicates ran last.
    void endWithBuild();
    bool dispatchKey(KeyCode key);
    void showHelp();
    bool rebuild();
    void purge();
    void compare();
    void view();
    void shell();
    bool searchDirectoriesEmpty();
    bool linuxHelpAsked();
    bool longNamesOn();
    uint8_t attributeOf(int background, int foreground) const;

    ConfigFile config;
    uint8_t colourNumbers[ColourSettingCount] = {};
    std::unique_ptr<TextWindow> pathWindow;
    std::unique_ptr<TextWindow> statusWindow;
    std::unique_ptr<DupeList> list;
    // How the run ends; findDuplicates fills in its last build.
    RunOutcome outcome_;
};
