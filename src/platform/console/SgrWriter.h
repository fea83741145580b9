#pragma once
// Draws the adapter's screen on an ECMA-48 terminal with SGR colours, sending
// only the cells that changed since the last update. Each update draws from
// one reading of the screen, taken cell by cell while the program may write it.
#include <string>
#include <vector>

#include "platform/console/ColourDepth.h"
#include "platform/video/EmulatedAdapter.h"

namespace console {

class SgrWriter {
public:
    // Forgets what the terminal shows, so the next update repaints it whole
    // (and sets the cursor's visibility again).
    void invalidate() {
        valid_ = false;
        cursorVisible_ = true;
    }
    // The output that brings a terminal of the given size from what was sent
    // before to the adapter's screen and cursor. Empty when nothing changed.
    // A terminal smaller than the screen shows its top-left part and, on its
    // last line, a notice naming the size needed.
    std::string update(const video::EmulatedAdapter& adapter, int terminalRows, int terminalColumns);

    // The form the colours are sent in from now on; the next update repaints.
    void setColourDepth(ColourDepth depth) {
        depth_ = depth;
        valid_ = false;
    }

    // The foreground/background/blink SGR of an attribute byte.
    static std::string attributeSequence(uint8_t attribute, ColourDepth depth = ColourDepth::Ecma16);
    // The longest wording of the too-small notice that fits in `width` columns.
    static std::string noticeFor(int rows, int width);

private:
    // Reads the screen's cells and cursor once, into the frame to draw.
    void takeFrame(const video::EmulatedAdapter& adapter, int rows);
    void moveTo(std::string& out, int row, int column);

    bool valid_ = false;
    ColourDepth depth_ = ColourDepth::Ecma16;
    int screenRows_ = 0;
    int terminalRows_ = 0;
    int terminalColumns_ = 0;
    std::vector<uint16_t> frame_; // the screen as read for this update
    bool cursorHidden_ = false;
    int cursorRow_ = 0, cursorColumn_ = 0;
    std::vector<uint16_t> shown_; // attribute << 8 | character, as sent
    int pen_ = -1;                // attribute the terminal writes with; -1 unknown
    int row_ = -1, column_ = -1;  // where the terminal cursor is; -1 unknown
    bool cursorVisible_ = true;
};

} // namespace console
