#pragma once
// The screen: adapter state, the program's screen set-up and give-back, and
// the output primitives that write cells straight into the text buffer.
#include <cstdint>

#include "platform/TextCell.h"

namespace screen {

// The program's own mode number for 80-column colour text with the 8x8 set.
constexpr int TallTextMode = 64;
constexpr int KeepCurrentMode = -1;

struct ScreenState {
    int16_t rows = 0;
    int16_t columns = 0;
    bios::TextCell* textBuffer = nullptr;    // first cell; null until captured
    bios::TextCell* writePosition = nullptr; // cell where putCells writes next
    uint16_t cursorShape = 0;         // bit 5 of the high byte set: cursor off
    uint8_t attribute = 0;            // start: top-left cell; current: screen attribute
    uint8_t mode = 0;
    uint8_t cursorRow = 0;
    uint8_t cursorColumn = 0;
};

struct DesktopPattern {
    uint8_t attribute;
    uint8_t lineFlags; // bit 0: blank the top row; bit 1: blank the bottom row
    uint8_t fill;      // always 0xB0
};

// Adapter services.
bool hasEgaOrBetter();
uint8_t readVideoMode(int16_t* columns = nullptr);
void setVideoMode(int mode);
void captureState(ScreenState& state);

class Screen {
public:
    Screen();
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // mode: KeepCurrentMode, a BIOS mode or TallTextMode.
    void setup(int mode, uint8_t desktopAttribute, uint8_t screenAttribute);
    void paintDesktop();

    // Output primitives (they act on the shared current state).
    static bios::TextCell* placeCursor(int row, int column);
    static void hideCursor();
    static void showCursor();
    // Cell addresses in the text buffer or in memory alike.
    static void fillCells(bios::TextCell* address, uint16_t cell, int count);
    static void copyCells(bios::TextCell* destination, const bios::TextCell* source, int count);
    static void clearRect(int top, int left, int bottom, int right, uint8_t attribute);
    static void putCells(const char* text, uint8_t attribute);
    // Formats with printf conventions; data texts go in as "%s" arguments.
    static void printAtScreen(int row, int column, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Hands the screen to another program and takes it back. arguments: the
    // program name and its arguments ended by a null pointer, or null.
    void runProgram(const char* program, const char* const* arguments, const char* message);

    static ScreenState& currentState();
    static const ScreenState& startState();
    // The shared 512-character scratch buffer of formatted output; null when
    // it could not be had.
    static char* sharedFormatBuffer();
    // Cell address of (row, column) in the current text buffer, or null
    // outside the screen.
    static bios::TextCell* cellAddress(int row, int column);
};

} // namespace screen
