#pragma once
// A framed window that shows the rows of a buffer owned by a derived class,
// one per interior line, with one highlighted current row, and moves through
// them with the six navigation keys, repainting as little as each move needs.
#include <cstdint>

#include "list/RowState.h"
#include "screen/TextWindow.h"

namespace list {

enum class MoveKind : uint8_t { Home = 0, End = 1, PageUp = 2, PageDown = 3, LineUp = 4, LineDown = 5 };

class ScrollList : public screen::TextWindow {
public:
    static constexpr int ColourCount = 8;
    // Longest row text drawn; putText cuts it at the interior's edge.
    static constexpr int MaxRowText = 79;

    ScrollList(const char* title, uint16_t position, uint16_t size);

    // Attribute for a RowState, from colours.
    virtual uint8_t attributeFor(RowState state);
    // Announces a move before anything is read or drawn; may slide the buffer
    // (keeping the indices on the same rows) and set redrawAll.
    virtual void prepareMove(MoveKind kind) = 0;
    virtual const char* rowText(int16_t index) = 0;
    virtual RowState rowState(int16_t index) = 0;
    virtual void setRowText(int16_t index, const char* text) = 0;
    virtual void setRowState(int16_t index, RowState state) = 0;
    // Buffer index of the last valid row; -1 when the buffer holds none.
    virtual int16_t lastRow() = 0;

    // The built-in colours and viewBottom = capacity - 1.
    void prepareRows();
    void setColours(uint8_t plain, uint8_t plainCurrent, uint8_t tagged, uint8_t taggedCurrent, uint8_t deleted,
                    uint8_t deletedCurrent);
    // A plain row in a reference directory, and one under the cursor.
    void setReferenceColours(uint8_t reference, uint8_t referenceCurrent);
    void show();
    void drawRows();
    // mode 0: plain, 1: current, any other value: that explicit state.
    void drawRow(int line, int16_t index, int mode);

    void home();
    void end();
    void pageUp();
    void pageDown();
    void lineUp();
    void lineDown();
    // Flips the current row's tag and repaints it; a deleted row is left
    // alone, and a reference row is never tagged.
    RowState toggleTag();

    // The rows of the buffer the view shows, the current one and how many
    // the buffer holds.
    int16_t viewTop() const { return viewTop_; }
    int16_t viewBottom() const { return viewBottom_; }
    int16_t current() const { return current_; }
    int16_t capacity() const { return capacity_; }
    // Whether the whole view waits to be repainted.
    bool redrawAll() const { return redrawAll_; }

protected:
    int16_t viewTop_ = 0;
    int16_t viewBottom_ = 0;
    int16_t current_ = 0;
    int16_t capacity_ = 0;
    bool redrawAll_ = false;
    uint8_t colours[ColourCount] = {};

    bool empty() { return lastRow() < 0; }
};

} // namespace list
