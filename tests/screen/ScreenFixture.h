#pragma once
// A fresh emulated adapter and owner Screen per test, and readers of what
// the adapter shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/Screen.h"

using namespace screen;

namespace screentest {

// Resets the emulated adapter (headless, with these keys, the screen dumped
// to screenFile at every key wait when one is named) and fails the test when
// the platform refuses the setting.
void configureAdapter(const std::string& adapter, int rows, const std::string& keys = "Esc*20",
                      const std::string& screenFile = "");

struct Cell {
    uint8_t character = 0;
    uint8_t attribute = 0;
    bool operator==(const Cell&) const = default;
};

// Cells of the text buffer the program currently writes to.
Cell cellAt(int row, int column);
// The characters of a run of cells on one row.
std::string textAt(int row, int column, int count);
// Every byte of the current text buffer (32 KB).
std::vector<uint16_t> textBufferCells();

struct Cursor {
    int row = 0;
    int column = 0;
    uint16_t shape = 0;
};
// As the video BIOS reports it.
Cursor biosCursor();
// Fills the screen with a pattern of distinct cells, so that any change shows.
void paintPattern();

class ScreenTest : public ::testing::Test {
protected:
    // Adapter and keys, then an owner with the program's screen set up in the
    // present mode and the default colours.
    void start(const std::string& adapter = "vga", int rows = 25, const std::string& keys = "Esc*20",
               const std::string& screenFile = "");
    void TearDown() override { owner.reset(); }

    std::unique_ptr<Screen> owner;
};

} // namespace screentest
