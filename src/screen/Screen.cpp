// The owner of the shared screen state: set-up of the program's screen, the
// backdrop, and the user's screen given back at the end.
#include "screen/Screen.h"

#include <algorithm>
#include <new>

#include "platform/LargeMemory.h"
#include "screen/ScreenShared.h"

namespace screen {

using screenshared::shared;

namespace {

constexpr uint8_t DesktopFill = 0xB0;
constexpr uint8_t BlankTopRow = 0x01;
constexpr uint8_t BlankBottomRow = 0x02;

// Fills one whole screen row, when the screen has it.
void fillRow(int row, uint16_t cell) {
    const auto run = screenshared::visibleRun(row, 0, shared().current.columns);
    if (run.address != nullptr) Screen::fillCells(run.address, cell, run.count);
}

// Keeps a cell count from rows times columns within the text buffer, so that whole-screen copies
// and fills cannot run past its end.
int boundedCells(int cells) { return std::clamp(cells, 0, screenshared::TextBufferCells); }

} // namespace

Screen::Screen() {
    auto& data = shared();
    // Only the first Screen becomes the owner. One built while it lives, such as a message box,
    // works on the same shared data and leaves it in place when destroyed, so the owner has to
    // outlive the others.
    if (data.owner != nullptr) return;
    // The start state is not captured and there is no desktop pattern yet:
    // the shared data is in its initial state whenever there is no owner.
    data.owner = this;
    // A failed allocation leaves null instead of throwing; printAtScreen and putCells test for it
    // and then write nothing.
    data.formatBuffer = new (std::nothrow) char[screenshared::FormatBufferSize]();
    data.cellBuffer = new (std::nothrow) bios::TextCell[screenshared::CellBufferCells]();
}

Screen::~Screen() {
    auto& data = shared();
    if (data.owner != this) return;

    delete[] data.formatBuffer;
    delete[] data.cellBuffer;
    delete data.desktopPattern;
    data.formatBuffer = nullptr;
    data.cellBuffer = nullptr;
    data.desktopPattern = nullptr;

    data.current = data.start;
    // A null start buffer means setup never captured a screen, so there is no mode or content to
    // give back.
    if (data.start.textBuffer != nullptr) {
        setVideoMode(data.start.mode);
        captureState(data.current);
        // Without a saved copy only the video mode is restored; the cells, cursor shape and cursor
        // position are left alone.
        if (data.savedScreen != nullptr) {
            copyCells(data.current.textBuffer, data.savedScreen, data.savedCellCount);
            memory::releaseLarge(data.savedScreen);
            screenshared::setCursorShape(data.start.cursorShape);
            placeCursor(data.start.cursorRow, data.start.cursorColumn);
        }
    }
    // The slot is free again: the next Screen constructed starts afresh.
    data = screenshared::SharedScreen{};
}

void Screen::setup(int mode, uint8_t desktopAttribute, uint8_t screenAttribute) {
    auto& data = shared();
    // The captured buffer address doubles as the mark that the user's screen is saved. A later
    // setup call therefore changes mode and attributes but keeps the first saved screen for the
    // destructor.
    if (data.start.textBuffer == nullptr) {
        captureState(data.start);
        // Kept with the copy because the destructor must put back just as many cells: 25 rows of
        // 80 make 2000.
        data.savedCellCount = boundedCells(data.start.rows * data.start.columns);
        data.savedScreen = static_cast<bios::TextCell*>(
            memory::allocateLarge(static_cast<uint32_t>(data.savedCellCount) * sizeof(bios::TextCell)));
        if (data.savedScreen != nullptr && data.start.textBuffer != nullptr)
            copyCells(data.savedScreen, data.start.textBuffer, data.savedCellCount);
    }
    // KeepCurrentMode is -1 and no real mode, so it is replaced by the adapter's present mode
    // before setVideoMode sees it.
    if (mode == KeepCurrentMode) mode = readVideoMode();
    setVideoMode(mode);
    captureState(data.current);
    // Follows captureState, which fills the same structure, so that the caller's attribute is the
    // one that stands.
    data.current.attribute = screenAttribute;

    // Frees the pattern of an earlier setup call. If the new one cannot be allocated the pointer
    // is null, and paintDesktop falls back to a plain clear.
    delete data.desktopPattern;
    data.desktopPattern = new (std::nothrow) DesktopPattern{desktopAttribute, screenAttribute, DesktopFill};
}

void Screen::paintDesktop() {
    auto& data = shared();
    const ScreenState& state = data.current;
    if (data.desktopPattern == nullptr) {
        clearRect(0, 0, state.rows, state.columns, state.attribute);
        return;
    }
    const DesktopPattern& pattern = *data.desktopPattern;
    if (state.textBuffer == nullptr) return;
    // Rows lie one after another in the buffer, so a single run covers the screen; the blank rows
    // come afterwards or the fill would cover them.
    fillCells(state.textBuffer, screenshared::cellValue(pattern.fill, pattern.attribute), boundedCells(state.rows * state.columns));
    if (pattern.lineFlags & BlankTopRow) fillRow(0, screenshared::cellValue(' ', pattern.attribute));
    if (pattern.lineFlags & BlankBottomRow) fillRow(state.rows - 1, screenshared::cellValue(' ', pattern.attribute));
}

ScreenState& Screen::currentState() { return shared().current; }

const ScreenState& Screen::startState() { return shared().start; }

// One buffer serves all screens: the next printAtScreen overwrites whatever a caller has put
// there.
char* Screen::sharedFormatBuffer() { return shared().formatBuffer; }

bios::TextCell* Screen::cellAddress(int row, int column) {
    const ScreenState& state = shared().current;
    if (state.textBuffer == nullptr || row < 0 || column < 0 || row >= state.rows || column >= state.columns)
        return nullptr;
    // Row 2, column 5 on 80 columns is cell 165. The offset is checked as well as the row and
    // column, because the reported screen size might exceed the text buffer.
    const long offset = static_cast<long>(row) * state.columns + column;
    if (offset >= screenshared::TextBufferCells) return nullptr;
    return state.textBuffer + offset;
}

} // namespace screen
