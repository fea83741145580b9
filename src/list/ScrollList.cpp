#include "list/ScrollList.h"

#include <cstring>

#include "list/StoredState.h"

ScrollList::ScrollList(const char* title, uint16_t position, uint16_t size)
    : TextWindow(title, size, position, windowAttribute) {}

uint8_t ScrollList::attributeFor(RowState state) {
    // An explicit state from outside 0..5 still selects one of the six.
    return colours[storedState(state) | (state & RowCurrent)];
}

void ScrollList::prepareRows() {
    setColours(0x1F, 0x7F, 0x1E, 0x7E, 0x17, 0x78);
    viewBottom = static_cast<int16_t>(capacity - 1);
}

void ScrollList::setColours(uint8_t plain, uint8_t plainCurrent, uint8_t tagged, uint8_t taggedCurrent,
                            uint8_t deleted, uint8_t deletedCurrent) {
    colours[0] = plain;
    colours[1] = plainCurrent;
    colours[2] = tagged;
    colours[3] = taggedCurrent;
    colours[4] = deleted;
    colours[5] = deletedCurrent;
}

void ScrollList::show() {
    draw();
    viewTop = 0;
    current = 0;
    drawRows();
}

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
    redrawAll = 0;
    if (empty()) return;
    const int rows = innerRows();
    for (int i = viewTop; i <= viewBottom && i - viewTop < rows; ++i)
        drawRow(i - viewTop, static_cast<int16_t>(i), 0);
    drawRow(current - viewTop, current, 1);
}

void ScrollList::home() {
    prepareMove(MoveKind::Home);
    if (empty()) return;
    if (viewTop != 0 || redrawAll) {
        viewTop = 0;
        current = 0;
        const int16_t last = lastRow();
        viewBottom = static_cast<int16_t>(innerRows() - 1 < last ? innerRows() - 1 : last);
        drawRows();
    } else if (current != 0) {
        drawRow(current, current, 0);
        current = 0;
        drawRow(0, 0, 1);
    }
}

void ScrollList::end() {
    prepareMove(MoveKind::End);
    if (empty()) return;
    const int16_t last = lastRow();
    if (last == viewBottom && !redrawAll) {
        drawRow(current - viewTop, current, 0);
        current = viewBottom;
        drawRow(current - viewTop, current, 1);
    } else {
        viewBottom = last;
        current = last;
        const int top = last - (innerRows() - 1);
        viewTop = static_cast<int16_t>(top > 0 ? top : 0);
        drawRows();
    }
}

void ScrollList::pageUp() {
    prepareMove(MoveKind::PageUp);
    if (empty()) return;
    if (viewTop == 0 && !redrawAll) {
        home();
        return;
    }
    const int d = current - viewTop;
    const int e = viewBottom - viewTop;
    const int top = viewTop - innerRows();
    viewTop = static_cast<int16_t>(top > 0 ? top : 0);
    current = static_cast<int16_t>(viewTop + d);
    viewBottom = static_cast<int16_t>(viewTop + e);
    drawRows();
}

void ScrollList::pageDown() {
    prepareMove(MoveKind::PageDown);
    if (empty()) return;
    if (!redrawAll) {
        const int16_t last = lastRow();
        if (last == viewBottom ||
            static_cast<uint16_t>(last) < static_cast<uint16_t>(viewBottom + innerRows())) {
            end();
            return;
        }
    }
    const int d = viewBottom - current;
    const int e = viewBottom - viewTop;
    // Past the last valid row there is nothing to show; with a full buffer
    // that row is capacity - 1.
    int bottom = viewBottom + innerRows();
    if (bottom > capacity - 1) bottom = capacity - 1;
    if (bottom > lastRow()) bottom = lastRow();
    viewBottom = static_cast<int16_t>(bottom);
    current = static_cast<int16_t>(viewBottom - d);
    viewTop = static_cast<int16_t>(viewBottom - e);
    drawRows();
}

void ScrollList::lineDown() {
    prepareMove(MoveKind::LineDown);
    if (empty()) return;
    if (current == viewBottom) {
        if (viewBottom == capacity - 1 || lastRow() == viewBottom) return;
        drawRow(current - viewTop, current, 0);
        ++current;
        ++viewTop;
        ++viewBottom;
        scrollInside(0, 1);
        drawRow(innerRows() - 1, current, 1);
        return;
    }
    drawRow(current - viewTop, current, 0);
    ++current;
    drawRow(current - viewTop, current, 1);
    if (redrawAll) drawRows();
}

void ScrollList::lineUp() {
    prepareMove(MoveKind::LineUp);
    if (empty() || current == 0) return;
    if (current == viewTop) {
        drawRow(0, current, 0);
        --current;
        --viewTop;
        --viewBottom;
        scrollInside(1, 1);
        drawRow(0, current, 1);
        return;
    }
    drawRow(current - viewTop, current, 0);
    --current;
    drawRow(current - viewTop, current, 1);
    if (redrawAll) drawRows();
}

RowState ScrollList::toggleTag() {
    if (empty()) return RowPlain;
    RowState state = rowState(current);
    if (state & RowDeleted) return state;
    // The current row keeps its highlight whatever its buffered state says.
    state = static_cast<RowState>((state ^ RowTagged) | RowCurrent);
    setRowState(current, state);
    drawRow(current - viewTop, current, state);
    return state;
}
