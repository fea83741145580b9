#pragma once
// An emulated PC for in-process list tests: a scratch drive C: whose C:\HOME
// is the program's directory (where the tables go), a headless console with
// a key script, and the screen owner set up; plus helpers that write tables
// with the records code and read the screen and the flag bytes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "list/DupeList.h"
#include "platform/DosServices.h"
#include "screen/Screen.h"
#include "screen/TextWindow.h"
#include "support/ScratchDrive.h"

using namespace list;

using namespace screen;

namespace listtest {

// One record of a fixture table.
struct TableRow {
    std::string directory; // DOS directory ending with a backslash
    std::string name;
    uint16_t date = 0;
    uint16_t time = 0;
    uint32_t size = 0;
    uint8_t flag = 0;
};

// Packed DOS date and time.
uint16_t dosDate(int year, int month, int day);
uint16_t dosTime(int hours, int minutes, int seconds);

// Rows R000.TXT, R001.TXT, ... each in a directory of its own, C:\D000\ ...
// "Down*3 End": the key names one by one ("Down", "Down", "Down", "End").
std::vector<std::string> keyWords(const std::string& script);

std::vector<TableRow> numberedRows(int count);
std::string numberedName(int record);
std::string numberedDirectory(int record);

class ListFixture : public ::testing::Test, protected testsupport::ScratchDrive {
protected:
    void SetUp() override;
    void TearDown() override;

    // Restarts the console with these keys and sets the screen up again.
    void startScreen(const std::string& keys);
    std::string homeFile(const std::string& name) const { return host("HOME/" + name); }

    // Writes DUPES.IDX and DUPES.DAT through the records code; with
    // identities, DUPES.INO too, as a build writes it: the identity of each
    // row's file as it is now (zeros for a row that names no file).
    void writeTables(const std::vector<TableRow>& rows, bool identities = false);
    // A host file for a row, created with its directories; the row holds its
    // size, date and time as a build would record them.
    TableRow createFile(const std::string& dosDirectory, const std::string& name, const std::string& contents = "x");

    // The main screen's Path window and a list of R = height - 3 lines.
    DupeList& makeList(int16_t capacity = 30, int height = 18);
    void dropList() { list_.reset(); }
    DupeList& list() { return *list_; }
    TextWindow& pathWindow() { return *pathWindow_; }

    // Flag bytes of DUPES.IDX on disk, after the list's stream is flushed.
    std::vector<uint8_t> flagsOnDisk();
    std::string indexOnDisk();

private:
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<TextWindow> pathWindow_;
    std::unique_ptr<DupeList> list_;
};

// The screen as the window shows it.
std::string interiorLine(const TextWindow& window, int line);
uint8_t interiorAttribute(const TextWindow& window, int line, int column = 0);
// Fills the interior with a mark that no drawing produces, so that the lines
// a step paints can be told from those it leaves alone.
void stampInterior(const TextWindow& window);
bool lineStamped(const TextWindow& window, int line);
std::vector<int> paintedLines(const TextWindow& window);

} // namespace listtest
