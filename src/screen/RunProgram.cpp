// Hands the whole screen to another program and takes it back afterwards.
#include <algorithm>

#include "platform/DosServices.h"
#include "platform/LargeMemory.h"
#include "platform/VideoBios.h"
#include "screen/Screen.h"
#include "screen/ScreenShared.h"

namespace screen {

namespace {

// One scroll-up over the whole start-mode screen, in the user's attribute.
void blankStartScreen(const ScreenState& start) {
    bios::videoCall({.ah = 0x06,
                     .al = static_cast<uint8_t>(start.rows),
                     .bh = start.attribute,
                     .ch = 0,
                     .cl = 0,
                     .dh = static_cast<uint8_t>(start.rows - 1),
                     .dl = static_cast<uint8_t>(start.columns - 1)});
}

} // namespace

void Screen::runProgram(const char* program, const char* const* arguments, const char* message) {
    const ScreenState& current = currentState();
    // Before the screen is set up there is nothing to save or give back.
    if (current.textBuffer == nullptr) return;
    const int cells = std::clamp(current.rows * current.columns, 0, screenshared::TextBufferCells);
    auto* copy = static_cast<bios::TextCell*>(memory::allocateLarge(static_cast<uint32_t>(cells) * sizeof(bios::TextCell)));
    if (copy == nullptr) return;
    copyCells(copy, current.textBuffer, cells);
    showCursor();

    const bool interpreter = dos::isCommandInterpreter(program);
    if (interpreter) {
        setVideoMode(startState().mode);
        blankStartScreen(startState());
    }
    if (message != nullptr) dos::writeStandardOutput(message);
    dos::execute(program, arguments);
    if (interpreter) setVideoMode(current.mode);
    hideCursor();

    // Into the same text buffer even if the other program left the adapter
    // in another mode: the program assumes its own layout is back.
    copyCells(current.textBuffer, copy, cells);
    memory::releaseLarge(copy);
}

} // namespace screen
