/*
 * Sets up the emulated adapter through environment variables and reads or paints its text buffer
 * for the screen tests. The cell helpers go through Screen::currentState(), so they follow
 * whichever buffer is current and need start to have run first. None of them checks its row or
 * column.
 */
#include "ScreenFixture.h"

#include <cstdlib>
#include <cstring>

#include "platform/Console.h"
#include "platform/VideoBios.h"

using namespace screen;

namespace screentest {

void configureAdapter(const std::string& adapter, int rows, const std::string& keys, const std::string& screenFile) {
    setenv("TWINHUNT_ADAPTER", adapter.c_str(), 1);
    setenv("TWINHUNT_ROWS", std::to_string(rows).c_str(), 1);
    setenv("TWINHUNT_KEYS", keys.c_str(), 1);
    if (screenFile.empty())
        unsetenv("TWINHUNT_SCREEN");
    else
        setenv("TWINHUNT_SCREEN", screenFile.c_str(), 1);
    const std::string complaint = console::configureFromEnvironment();
    // A failed assertion leaves only this function; start still goes on to create the Screen.
    ASSERT_EQ(complaint, "");
}

Cell cellAt(int row, int column) {
    const ScreenState& state = Screen::currentState();
    const bios::TextCell& cell = state.textBuffer[row * state.columns + column];
    return {cell.character(), cell.attribute()};
}

std::string textAt(int row, int column, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>(cellAt(row, column + i).character);
    return text;
}

std::vector<uint16_t> textBufferCells() {
    const bios::TextCell* buffer = Screen::currentState().textBuffer;
    // 16 * 1024 cells of two bytes make the whole 32 KB, so changes beyond the visible rows show
    // too.
    std::vector<uint16_t> cells(16 * 1024);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = buffer[i].load();
    return cells;
}

Cursor biosCursor() {
    const bios::Registers r = bios::videoCall({.ah = 0x03});
    return {r.dh, r.dl, static_cast<uint16_t>(r.ch << 8 | r.cl)};
}

void paintPattern() {
    const ScreenState& state = Screen::currentState();
    for (int i = 0; i < state.rows * state.columns; ++i) {
        // Since 26 and 251 share no factor, a pair recurs only after 6526 cells, more than 50 rows
        // of 80 hold.
        state.textBuffer[i].store(bios::cellValue(static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(i % 251)));
    }
}

void ScreenTest::start(const std::string& adapter, int rows, const std::string& keys, const std::string& screenFile) {
    configureAdapter(adapter, rows, keys, screenFile);
    owner = std::make_unique<Screen>();
    owner->setup(KeepCurrentMode, 0x71, 0x1F);
}

} // namespace screentest
