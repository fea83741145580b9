// A framed window: frame and title in the screen attribute, an inner area
// in the window's own attribute, console-style line output.
#include "screen/TextWindow.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/LargeMemory.h"
#include "platform/VideoBios.h"
#include "screen/PrintLines.h"
#include "screen/ScreenShared.h"
#include "screen/TitleLayout.h"

namespace screen {

namespace {

// Double-line box-drawing characters of code page 437.
constexpr uint8_t TopLeft = 0xC9;
constexpr uint8_t TopRight = 0xBB;
constexpr uint8_t BottomLeft = 0xC8;
constexpr uint8_t BottomRight = 0xBC;
constexpr uint8_t Horizontal = 0xCD;
constexpr uint8_t Vertical = 0xBA;

uint8_t screenAttribute() { return Screen::currentState().attribute; }

// Fills count cells of one screen row, dropping those off the screen.
void fillRun(int row, int column, uint8_t character, int count) {
    const auto run = screenshared::visibleRun(row, column, count);
    if (run.address != nullptr) Screen::fillCells(run.address, screenshared::cellValue(character, screenAttribute()), run.count);
}

// A border row: one corner, the line between, the other corner.
void drawBorder(int row, int left, int width, uint8_t first, uint8_t last) {
    fillRun(row, left, first, 1);
    // A width of 2 or less makes this count 0 or negative, and visibleRun then returns an empty
    // run.
    fillRun(row, left + 1, Horizontal, width - 2);
    fillRun(row, left + width - 1, last, 1);
}

// Rows or columns inside the frame; sizes below the smallest frame get none.
uint8_t innerCount(uint8_t size, uint8_t frame) { return static_cast<uint8_t>(size >= frame ? size - frame : 0); }

// The caller owns the copy and gives it back with releaseLarge. Null means the allocation failed;
// title() then reads as an empty string.
char* copyOf(const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(memory::allocateLarge(static_cast<uint32_t>(size)));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

} // namespace

// Only stores the geometry; nothing reaches the screen before draw. Size 0x0A28 is height 10 and
// width 40, which leaves 7 inner rows and 38 inner columns.
TextWindow::TextWindow(const char* title, uint16_t size, uint16_t position, uint8_t attribute)
    : title_(title != nullptr ? copyOf(title) : nullptr),
      top_(static_cast<uint8_t>(position >> 8)),
      left_(static_cast<uint8_t>(position & 0xFF)),
      height_(static_cast<uint8_t>(size >> 8)),
      width_(static_cast<uint8_t>(size & 0xFF)),
      attribute_(attribute) {
    // Three, not two: draw puts the bottom border at top_ + height_ - 2, so the height counts one
    // row below the frame.
    innerRows_ = innerCount(height_, 3);
    innerColumns_ = innerCount(width_, 2);
}

TextWindow::~TextWindow() { memory::releaseLarge(title_); }

void TextWindow::draw() {
    placeCursor(top_, left_);
    clearRect(top_, left_, top_ + height_, left_ + width_, attribute_);
    // Must be set before the loop, because setTitle draws the top border and returns early while
    // the window is not shown.
    shown_ = 1;
    // With top 2 and height 10 the top border is row 2, the sides are rows 3 to 9 and the bottom
    // border is row 10.
    for (int row = top_; row < top_ + height_ - 1; ++row) {
        if (row == top_) {
            setTitle(nullptr);
        } else if (row == top_ + height_ - 2) {
            drawBorder(row, left_, width_, BottomLeft, BottomRight);
        } else {
            fillRun(row, left_, Vertical, 1);
            fillRun(row, left_ + width_ - 1, Vertical, 1);
        }
    }
    innerRows_ = innerCount(height_, 3);
    innerColumns_ = innerCount(width_, 2);
    moveTo(0, 0);
}

// Before draw this only stores the text; draw shows it later through setTitle(nullptr).
void TextWindow::setTitle(const char* text) {
    if (text != nullptr) {
        // Copy before releasing: the text may be the present title itself.
        char* copy = copyOf(text);
        memory::releaseLarge(title_);
        title_ = copy;
    }
    if (!shown_) return;
    // The whole border is drawn again first, so nothing of a longer former title stays beside a
    // shorter one.
    drawBorder(top_, left_, width_, TopLeft, TopRight);

    const char* shownTitle = title();
    // A 5-character title in a width of 40 gets offset 16: spaces at columns 16 and 22 from the
    // left border, the title at 17 to 21. With 30 characters in a width of 20, the first 15 are
    // shown from column 2.
    const TitleLayout layout = titleLayout(std::strlen(shownTitle), width_);
    if (layout.cells == 0) return;
    // Written cell by cell: a title is never a format.
    const int start = left_ + layout.offset;
    fillRun(top_, start, ' ', 1);
    for (int i = 0; i < layout.shown; ++i) fillRun(top_, start + 1 + i, static_cast<uint8_t>(shownTitle[i]), 1);
    fillRun(top_, start + 1 + layout.shown, ' ', 1);
}

void TextWindow::copyTitle(char* buffer, size_t bufferSize) const {
    // Without this test bufferSize - 1 would wrap to a huge length. Any other size gets a
    // terminated, possibly shortened title.
    if (bufferSize == 0) return;
    const char* text = title();
    const size_t length = std::min(std::strlen(text), bufferSize - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

// Row and column count from the first inner cell, and the added 1 steps over the frame. The values
// are kept as given, without a range check; putText tests them before it draws.
void TextWindow::moveTo(uint8_t row, uint8_t column) {
    cursorRow_ = row;
    cursorColumn_ = column;
    placeCursor(top_ + row + 1, left_ + column + 1);
}

void TextWindow::clearInside() {
    clearRect(top_ + 1, left_ + 1, top_ + innerRows_ + 2, left_ + innerColumns_ + 1, attribute_);
}

// Writes one row of text, cut to the inner area, the screen and the format buffer; nothing wraps.
// The cursor moves even when no cell is written. The shared format buffer is overwritten, so a
// caller must not expect its contents to survive.
void TextWindow::putText(uint8_t row, uint8_t column, const char* text, uint8_t attribute) {
    moveTo(row, column);
    char* buffer = sharedFormatBuffer();
    if (buffer == nullptr) return;
    // Only the inner area is written, and of it only what is on the screen.
    if (row >= innerRows_ || column >= innerColumns_) return;
    const int screenRow = top_ + 1 + row;
    const int screenColumn = left_ + 1 + column;
    const ScreenState& state = currentState();
    if (screenRow >= state.rows || screenColumn >= state.columns) return;

    size_t length = std::min(std::strlen(text), screenshared::FormatBufferSize - 1);
    // With 38 inner columns and a start at column 30, at most 8 characters are left.
    length = std::min<size_t>(length, static_cast<size_t>(innerColumns_ - column));
    length = std::min<size_t>(length, static_cast<size_t>(state.columns - screenColumn));
    // putFormatted passes the shared buffer itself, which needs no copy. memmove also allows a
    // text that starts elsewhere in that buffer.
    if (text != buffer) std::memmove(buffer, text, length);
    buffer[length] = '\0';
    putCells(buffer, attribute);
}

// Output beyond 511 characters is cut by vsnprintf. The arguments must not point into the shared
// buffer, since it is being written while they are read.
void TextWindow::putFormatted(uint8_t row, uint8_t column, const char* format, ...) {
    char* buffer = sharedFormatBuffer();
    if (buffer == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, screenshared::FormatBufferSize, format, arguments);
    va_end(arguments);
    putText(row, column, buffer, attribute_);
}

void TextWindow::scrollInside(int direction, uint8_t lines) {
    const ScreenState& state = currentState();
    const int firstRow = top_ + 1;
    const int firstColumn = left_ + 1;
    if (innerRows_ == 0 || innerColumns_ == 0 || firstRow >= state.rows || firstColumn >= state.columns) return;
    // The part of the inner area that lies on the screen.
    const int lastRow = std::min(top_ + innerRows_, state.rows - 1);
    const int lastColumn = std::min(left_ + innerColumns_, state.columns - 1);
    // Rows that come free are filled with blanks in attribute_. To the BIOS a line count of 0
    // means clearing the whole rectangle.
    bios::videoCall({.ah = static_cast<uint8_t>(direction == 0 ? 0x06 : 0x07),
                     .al = lines,
                     .bh = attribute_,
                     .ch = static_cast<uint8_t>(firstRow),
                     .cl = static_cast<uint8_t>(firstColumn),
                     .dh = static_cast<uint8_t>(lastRow),
                     .dl = static_cast<uint8_t>(lastColumn)});
}

void TextWindow::writeLine(const char* text) {
    if (innerRows_ == 0) return;
    if (cursorRow_ == innerRows_ - 1) scrollInside(0, 1);
    putText(cursorRow_, cursorColumn_, text, attribute_);
    // The row stops at the last inner row, and standing there is what makes the next call scroll.
    if (cursorRow_ < innerRows_ - 1) ++cursorRow_;
    // Only the field changes here; the cursor on the screen follows when the next putText calls
    // moveTo.
    cursorColumn_ = 0;
}

void TextWindow::print(const char* format, ...) {
    // Formatted into a local array, not the shared buffer, because putText overwrites that one for
    // every line written.
    char text[screenshared::FormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    char line[screenshared::FormatBufferSize];
    for (std::string_view piece : printLines(text)) {
        // A string_view carries no terminator and writeLine needs one, so each piece is copied out
        // first.
        std::memcpy(line, piece.data(), piece.size());
        line[piece.size()] = '\0';
        writeLine(line);
    }
}

} // namespace screen
