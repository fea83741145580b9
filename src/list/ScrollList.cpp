/*
 * Shows part of a row buffer in a text window and moves a highlight through it. viewTop_,
 * viewBottom_ and current_ are buffer indexes; a row's screen line is its index less viewTop_.
 * prepareRows sets the colours and the view's bottom, which show leaves as they are while it
 * resets the top and the current row. Each move calls prepareMove before it looks at the rows, and
 * drawRows clears redrawAll_.
 */
#include "list/ScrollList.h"

#include <cstring>

namespace list {

ScrollList::ScrollList(const char* title, uint16_t position, uint16_t size)
    : screen::TextWindow(title, size, position, screen::windowAttribute) {}

uint8_t ScrollList::attributeFor(RowState state) {
    // An explicit state from outside 0..5 still selects one of the six; a
    // reference row has colours of its own while it is neither tagged nor
    // deleted.
    const RowState stored = storedRowState(state);
    // The reference bit is only tested, never used as an index; a current reference row gives 6 |
    // 1, colours[7].
    if (stored == RowPlain && (state & RowReference)) return colours[6 | (state & RowCurrent)];
    return colours[stored | (state & RowCurrent)];
}

void ScrollList::prepareRows() {
    setColours(0x1F, 0x7F, 0x1E, 0x7E, 0x17, 0x78);
    setReferenceColours(0x1B, 0x71);
    viewBottom_ = static_cast<int16_t>(capacity_ - 1);
}

// The order matters: attributeFor indexes by the stored state with RowCurrent as the lowest bit,
// so each normal colour sits just before its highlighted one.
void ScrollList::setColours(uint8_t plain, uint8_t plainCurrent, uint8_t tagged, uint8_t taggedCurrent,
                            uint8_t deleted, uint8_t deletedCurrent) {
    colours[0] = plain;
    colours[1] = plainCurrent;
    colours[2] = tagged;
    colours[3] = taggedCurrent;
    colours[4] = deleted;
    colours[5] = deletedCurrent;
}

void ScrollList::setReferenceColours(uint8_t reference, uint8_t referenceCurrent) {
    colours[6] = reference;
    colours[7] = referenceCurrent;
}

void ScrollList::show() {
    draw();
    viewTop_ = 0;
    current_ = 0;
    drawRows();
}

// Mode 0 takes the highlight off, 1 puts it on, and any other value becomes the whole state. The
// state is written back to the row even if the line lies outside the window and nothing is drawn.
void ScrollList::drawRow(int line, int16_t index, int mode) {
    RowState state = rowState(index);
    if (mode == 0)
        state = static_cast<RowState>(state & ~RowCurrent);
    else if (mode == 1)
        state = static_cast<RowState>(state | RowCurrent);
    else
        state = static_cast<RowState>(mode);
    setRowState(index, state);

    char text[MaxRowText + 1] = {};
    const char* source = rowText(index);
    if (source) std::strncpy(text, source, MaxRowText);
    // A line outside the interior would land on the frame or beyond it.
    if (line < 0 || line >= innerRows()) return;
    putText(static_cast<uint8_t>(line), 0, text, attributeFor(state));
}

void ScrollList::drawRows() {
    redrawAll_ = false;
    if (empty()) return;
    const int rows = innerRows();
    for (int i = viewTop_; i <= viewBottom_ && i - viewTop_ < rows; ++i)
        drawRow(i - viewTop_, static_cast<int16_t>(i), 0);
    drawRow(current_ - viewTop_, current_, 1);
}

void ScrollList::home() {
    prepareMove(MoveKind::Home);
    if (empty()) return;
    if (viewTop_ != 0 || redrawAll_) {
        viewTop_ = 0;
        current_ = 0;
        const int16_t last = lastRow();
        viewBottom_ = static_cast<int16_t>(innerRows() - 1 < last ? innerRows() - 1 : last);
        drawRows();
    } else if (current_ != 0) {
        drawRow(current_, current_, 0);
        current_ = 0;
        drawRow(0, 0, 1);
    }
}

void ScrollList::end() {
    prepareMove(MoveKind::End);
    if (empty()) return;
    const int16_t last = lastRow();
    if (last == viewBottom_ && !redrawAll_) {
        drawRow(current_ - viewTop_, current_, 0);
        current_ = viewBottom_;
        drawRow(current_ - viewTop_, current_, 1);
    } else {
        viewBottom_ = last;
        current_ = last;
        const int top = last - (innerRows() - 1);
        viewTop_ = static_cast<int16_t>(top > 0 ? top : 0);
        drawRows();
    }
}

void ScrollList::pageUp() {
    prepareMove(MoveKind::PageUp);
    if (empty()) return;
    if (viewTop_ == 0 && !redrawAll_) {
        home();
        return;
    }
    // The view's height and the current row's place in it are kept: with 20 lines, a view of 30 to
    // 49 and row 35 current, the view becomes 10 to 29 and row 15 is current.
    const int d = current_ - viewTop_;
    const int e = viewBottom_ - viewTop_;
    const int top = viewTop_ - innerRows();
    viewTop_ = static_cast<int16_t>(top > 0 ? top : 0);
    current_ = static_cast<int16_t>(viewTop_ + d);
    viewBottom_ = static_cast<int16_t>(viewTop_ + e);
    drawRows();
}

void ScrollList::pageDown() {
    prepareMove(MoveKind::PageDown);
    if (empty()) return;
    if (!redrawAll_) {
        const int16_t last = lastRow();
        // With less than a page of rows left, the move goes to the last row: with 20 lines and
        // last row 99, a view ending at 85 would need row 105.
        if (last == viewBottom_ ||
            static_cast<uint16_t>(last) < static_cast<uint16_t>(viewBottom_ + innerRows())) {
            end();
            return;
        }
    }
    const int d = viewBottom_ - current_;
    const int e = viewBottom_ - viewTop_;
    // Past the last valid row there is nothing to show; with a full buffer
    // that row is capacity - 1.
    int bottom = viewBottom_ + innerRows();
    if (bottom > capacity_ - 1) bottom = capacity_ - 1;
    if (bottom > lastRow()) bottom = lastRow();
    // The current row and the top follow from the bottom: with 20 lines, a view of 20 to 39 with
    // row 25 current becomes 40 to 59 with row 45.
    viewBottom_ = static_cast<int16_t>(bottom);
    current_ = static_cast<int16_t>(viewBottom_ - d);
    viewTop_ = static_cast<int16_t>(viewBottom_ - e);
    drawRows();
}

void ScrollList::lineDown() {
    prepareMove(MoveKind::LineDown);
    if (empty()) return;
    if (current_ == viewBottom_) {
        if (viewBottom_ == capacity_ - 1 || lastRow() == viewBottom_) return;
        // The highlight must come off before the scroll, which moves the lines as they stand on
        // the screen; afterwards only the newly freed bottom line needs drawing.
        drawRow(current_ - viewTop_, current_, 0);
        ++current_;
        ++viewTop_;
        ++viewBottom_;
        scrollInside(0, 1);
        drawRow(innerRows() - 1, current_, 1);
        return;
    }
    drawRow(current_ - viewTop_, current_, 0);
    ++current_;
    drawRow(current_ - viewTop_, current_, 1);
    if (redrawAll_) drawRows();
}

void ScrollList::lineUp() {
    prepareMove(MoveKind::LineUp);
    if (empty() || current_ == 0) return;
    if (current_ == viewTop_) {
        drawRow(0, current_, 0);
        --current_;
        --viewTop_;
        --viewBottom_;
        scrollInside(1, 1);
        drawRow(0, current_, 1);
        return;
    }
    drawRow(current_ - viewTop_, current_, 0);
    --current_;
    drawRow(current_ - viewTop_, current_, 1);
    if (redrawAll_) drawRows();
}

RowState ScrollList::toggleTag() {
    if (empty()) return RowPlain;
    RowState state = rowState(current_);
    // A deleted row can't be tagged or untagged, and a reference row can only lose a tag it
    // already has; otherwise the state comes back unchanged.
    if ((state & RowDeleted) || ((state & RowReference) && !(state & RowTagged))) return state;
    // The current row keeps its highlight whatever its buffered state says.
    state = static_cast<RowState>((state ^ RowTagged) | RowCurrent);
    setRowState(current_, state);
    drawRow(current_ - viewTop_, current_, state);
    return state;
}

} // namespace list
