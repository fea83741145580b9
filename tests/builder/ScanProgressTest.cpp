// The scan's deferred drawing leaves the Status and Path windows cell for
// cell as drawing every file in turn does, whatever the window held before
// and wherever the flushes fall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "builder/ScanProgress.h"
#include "platform/Console.h"
#include "screen/Screen.h"
#include "screen/TextWindow.h"

using namespace builder;

using namespace screen;

namespace {

std::vector<uint16_t> cellsOf(const TextWindow& window) {
    std::vector<uint16_t> cells;
    for (int row = 0; row < window.height(); ++row)
        for (int column = 0; column < window.width(); ++column)
            cells.push_back(Screen::cellAddress(window.top() + row, window.left() + column)->load());
    return cells;
}

} // namespace

TEST(ScanProgress, WindowsEndAsIfEveryFileWereDrawn) {
    setenv("TWINHUNT_KEYS", "Esc", 1);
    unsetenv("TWINHUNT_SCREEN");
    ASSERT_EQ(console::configureFromEnvironment(), "");
    Screen owner;
    owner.setup(KeepCurrentMode, 0x71, 0x1F);

    struct Case {
        int linesBefore;             // written to the window before the scan
        bool oddColumn;              // the cursor left inside a row by putText
        int files;
        std::vector<int> flushAfter; // file counts after which a flush comes
    };
    const Case cases[] = {
        {0, false, 0, {}},
        {0, false, 3, {}},
        {0, false, 5, {}},    // exactly the window's rows
        {0, false, 6, {}},    // one row into scrolling
        {0, false, 40, {}},
        {0, false, 40, {7, 9, 30}},
        {2, false, 11, {6}},
        {4, false, 100, {1, 2, 3, 50, 51}},
        {9, false, 3, {}},
        {9, true, 12, {4}},
    };
    for (const Case& c : cases) {
        // Two windows of one size: one drawn file by file, one through ScanProgress.
        TextWindow directStatus("Status", windowSize(7, 20), windowPosition(1, 1), 0x1E);
        TextWindow directPath("Path:", windowSize(3, 30), windowPosition(10, 1), 0x1E);
        TextWindow status("Status", windowSize(7, 20), windowPosition(1, 40), 0x1E);
        TextWindow path("Path:", windowSize(3, 30), windowPosition(14, 40), 0x1E);
        for (TextWindow* window : {&directStatus, &directPath, &status, &path}) window->draw();
        for (TextWindow* window : {&directStatus, &status}) {
            for (int i = 0; i < c.linesBefore; ++i) window->writeLine(("before " + std::to_string(i)).c_str());
            if (c.oddColumn) window->moveTo(window->cursorRow(), 3);
        }

        ScanProgress progress(&status, &path);
        size_t nextFlush = 0;
        for (int i = 0; i < c.files; ++i) {
            const std::string name = "F" + std::to_string(i) + ".TXT";
            if (i % 7 == 0) {
                const std::string directory = "c:\\dir" + std::to_string(i) + "\\";
                std::string upper = directory;
                for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                directPath.clearInside();
                directPath.putText(0, 0, upper.c_str(), directPath.attribute());
                progress.directoryEntered(directory.c_str());
            }
            directStatus.writeLine(name.c_str());
            progress.fileFound(name.c_str());
            if (nextFlush < c.flushAfter.size() && c.flushAfter[nextFlush] == i + 1) {
                progress.flush();
                ++nextFlush;
            }
        }
        progress.flush();
        const std::string label = std::to_string(c.linesBefore) + " before, " + std::to_string(c.files) + " files";
        EXPECT_EQ(cellsOf(status), cellsOf(directStatus)) << label;
        EXPECT_EQ(cellsOf(path), cellsOf(directPath)) << label;
        EXPECT_EQ(status.cursorRow(), directStatus.cursorRow()) << label;
        EXPECT_EQ(status.cursorColumn(), directStatus.cursorColumn()) << label;
    }
}
