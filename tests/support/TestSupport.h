#pragma once
// Helpers shared by the test programs: scratch directories, file contents and
// headless runs of the real binary with their screen dumps.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with its
// whole tree (read-only entries included) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void makeDirectories(const std::string& path);
// Sets a file's modification time from local calendar values.
void setModificationTime(const std::string& path, int year, int month, int day, int hour, int minute, int second);
// Gives the file at to the access and modification times of the one at from;
// false when either cannot be done.
bool copyFileTimes(const std::string& from, const std::string& to);

// One screen of a TWINHUNT_SCREEN dump.
struct ScreenDump {
    int number = 0;
    int rows = 0;
    bool cursorOff = true;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool last = false;                   // the "end" dump
    std::vector<std::u32string> text;    // rows of 80 glyphs
    std::vector<std::string> attributes; // rows of 160 hex digits

    std::string row(int r) const;                  // UTF-8 text of one row
    std::string cells(int r, int column, int count) const; // UTF-8 text of a run of cells
    uint8_t attribute(int r, int column) const;
    bool contains(const std::string& utf8) const;  // anywhere on the screen
};

struct RunResult {
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
    std::vector<ScreenDump> screens;
    std::vector<std::string> runLines; // "run: ..." lines of the screen file
    const ScreenDump& lastScreen() const { return screens.back(); }
    // Whether any screen of the run showed the text.
    bool anyScreenContains(const std::string& utf8) const;
};

struct RunOptions {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment; // added to a clean environment
    std::string keys;                               // TWINHUNT_KEYS; unset when empty and headless is false
    bool headless = true;
    std::string workingDirectory;                   // default: the current one
    std::string home;                               // TWINHUNT_HOME; default: none set
    size_t fileSizeLimit = 0;                       // bytes a file of the run may grow to; 0: no limit
    size_t descriptorLimit = 0;                     // descriptors the run may open (RLIMIT_NOFILE); 0: as now
};

// Runs build/twinhunt with the options, collecting the screen file.
RunResult runTwinHunt(const RunOptions& options);

std::vector<ScreenDump> parseScreenFile(const std::string& contents, std::vector<std::string>* runLines = nullptr);

} // namespace testsupport
