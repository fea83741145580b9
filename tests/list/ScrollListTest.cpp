// The moves of the scrolling list over a buffer that holds every row, with
// the rows each move paints counted and the screen lines it touches checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "list/ScrollList.h"

using namespace list;

using namespace screen;

using listtest::interiorAttribute;
using listtest::interiorLine;
using listtest::paintedLines;
using listtest::stampInterior;

namespace {

// A whole line of 44 columns, as the rows of the real list are.
std::string rowLine(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "ROW %03d", row);
    // "ROW 000" has 7 characters, so 37 blanks fill up the 44 columns. Three digits keep that
    // width for rows 0 to 999.
    return std::string(text) + std::string(44 - 7, ' ');
}

// Rows "ROW 000" ... held whole; logs each announced move and each painted
// row (drawRow reads the text exactly once).
class FakeList : public ScrollList {
public:
    // A window 18 lines high shows 15 rows. With as much capacity as there are rows, the buffer
    // never has to be refilled to reach one.
    explicit FakeList(int rows) : ScrollList("Fake", windowPosition(6, 2), windowSize(18, 46)) {
        for (int i = 0; i < rows; ++i) {
            texts.push_back(rowLine(i));
            states.push_back(RowPlain);
        }
        capacity_ = static_cast<int16_t>(rows);
        prepareRows();
        // The view ends at the last row or the last line, whichever comes first: 14 for 20 rows, 4
        // for 5 rows, -1 for none.
        viewBottom_ = static_cast<int16_t>((rows < innerRows() ? rows : innerRows()) - 1);
    }

    void prepareMove(MoveKind kind) override {
        moves.push_back(kind);
        // Plays a list whose buffer was loaded anew during the announcement. The request is made
        // once only, so a second announcement within the same key (PgUp going on as Home) doesn't
        // ask for another repaint.
        if (refillOnNextMove) redrawAll_ = true;
        refillOnNextMove = false;
    }
    const char* rowText(int16_t index) override {
        // Each call counts as one painted row, so a test must take its expected text from
        // rowLine() and not from here, or it would spoil the log.
        painted.push_back(index);
        return texts.at(static_cast<size_t>(index)).c_str();
    }
    RowState rowState(int16_t index) override { return states.at(static_cast<size_t>(index)); }
    void setRowText(int16_t index, const char* text) override { texts.at(static_cast<size_t>(index)) = text; }
    void setRowState(int16_t index, RowState state) override { states.at(static_cast<size_t>(index)) = state; }
    // With no rows this gives -1, the value the moves see for an empty buffer.
    int16_t lastRow() override { return static_cast<int16_t>(texts.size() - 1); }

    // Puts the view where a test starts from.
    void place(int top, int current) {
        // Sets the position alone: nothing is painted, and the row states stay as they were. Row 0
        // therefore still holds the Current bit that show() gave it, and a move that ends with row
        // 0 in view has to clear it.
        viewTop_ = static_cast<int16_t>(top);
        viewBottom_ = static_cast<int16_t>(top + innerRows() - 1);
        current_ = static_cast<int16_t>(current);
    }

    // Called just before the move under test, so that the logs hold nothing from show() or from
    // the moves that led there.
    void forget() {
        painted.clear();
        moves.clear();
    }

    std::vector<std::string> texts;
    // Runs parallel to texts, one state for each row. Tests also set it directly to make rows
    // tagged or deleted.
    std::vector<RowState> states;
    std::vector<int> painted;
    std::vector<MoveKind> moves;
    bool refillOnNextMove = false;
};

// "Down*3 End PgUp": the moves, one by one.
void press(ScrollList& list, const std::string& script) {
    // An unknown word ends this function with a fatal failure and skips the rest of the script,
    // but the calling test runs on.
    for (const std::string& word : listtest::keyWords(script)) {
        if (word == "Down") list.lineDown();
        else if (word == "Up") list.lineUp();
        else if (word == "PgDn") list.pageDown();
        else if (word == "PgUp") list.pageUp();
        else if (word == "Home") list.home();
        else if (word == "End") list.end();
        else FAIL() << "unknown move " << word;
    }
}

class ScrollListTest : public listtest::ListFixture {
protected:
    // The settled view and the screen agree: each line shows its row, the
    // current one highlighted, and of the rows in view only it holds Current.
    void expectView(FakeList& list, int top, int bottom, int current) {
        EXPECT_EQ(list.viewTop(), top);
        EXPECT_EQ(list.viewBottom(), bottom);
        EXPECT_EQ(list.current(), current);
        for (int row = top; row <= bottom; ++row) {
            EXPECT_EQ(interiorLine(list, row - top), rowLine(row)) << "row " << row;
            // These are the built-in colours for current and plain rows, so the check fits only
            // views without tagged or deleted rows.
            EXPECT_EQ(interiorAttribute(list, row - top), row == current ? 0x7F : 0x1F) << "row " << row;
        }
        for (int row = top; row <= bottom; ++row)
            EXPECT_EQ(list.states[static_cast<size_t>(row)] & RowCurrent, row == current ? RowCurrent : 0)
                << "row " << row;
    }
};

} // namespace

TEST_F(ScrollListTest, ShowPaintsTheViewWithRowZeroCurrent) {
    FakeList list(20);
    list.show();
    expectView(list, 0, 14, 0);
    EXPECT_EQ(list.painted.size(), 16u); // every line, then the current row again
    // show() is no move: it paints without calling prepareMove().
    EXPECT_TRUE(list.moves.empty());
    EXPECT_EQ(list.redrawAll(), 0);
}

TEST_F(ScrollListTest, FiveRowsInFifteenLines) {
    FakeList list(5);
    list.show();
    expectView(list, 0, 4, 0);
    // The lines below the last row must be blank in the window's own colour, not in that of a
    // plain row.
    for (int line = 5; line < 15; ++line) {
        EXPECT_EQ(interiorLine(list, line), std::string(44, ' ')) << line;
        EXPECT_EQ(interiorAttribute(list, line), windowAttribute) << line;
    }
    struct Case {
        const char* moves;
        int current;
    };
    // With all rows in view nothing scrolls. PgDn acts as End and PgUp as Home, and ten Downs stop
    // at row 4.
    const Case cases[] = {{"Down*10", 4}, {"End", 4}, {"PgDn", 4}, {"PgDn PgDn", 4},
                          {"End PgUp", 0}, {"End Home", 0}, {"Down*3 Up", 2}};
    for (const Case& c : cases) {
        list.show();
        press(list, c.moves);
        SCOPED_TRACE(c.moves);
        expectView(list, 0, 4, c.current);
    }
}

TEST_F(ScrollListTest, AtTheTopUpHomeAndPgUpChangeNothing) {
    FakeList list(20);
    list.show();
    for (const char* move : {"Up", "Home", "PgUp"}) {
        // The logs are cleared for each key, so the announcements compared after the loop are
        // those of PgUp alone.
        list.forget();
        // The painted log sees only rows whose text was read. The stamp also reveals a line that
        // was changed in some other way.
        stampInterior(list);
        press(list, move);
        EXPECT_TRUE(list.painted.empty()) << move;
        EXPECT_TRUE(paintedLines(list).empty()) << move;
        EXPECT_EQ(list.current(), 0);
        EXPECT_EQ(list.viewTop(), 0);
    }
    // PgUp at the top is announced, then acts as Home, which is announced too.
    EXPECT_EQ(list.moves, (std::vector<MoveKind>{MoveKind::PageUp, MoveKind::Home}));
}

TEST_F(ScrollListTest, MovesInsideTheViewRepaintTwoLines) {
    FakeList list(20);
    struct Case {
        const char* before;
        const char* move;
        std::vector<int> painted; // rows, in painting order; here also the lines
        int current;
    };
    // The row that loses the highlight is painted first, then the one that gains it.
    const Case cases[] = {
        {"", "Down", {0, 1}, 1},
        {"Down*5", "Up", {5, 4}, 4},
        {"Down*6", "Home", {6, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // show() also puts the current row back to 0, which lets one list serve all cases:
        // otherwise Down*5 in the second case would start from row 1.
        list.show();
        press(list, c.before);
        list.forget();
        stampInterior(list);
        press(list, c.move);
        EXPECT_EQ(list.painted, c.painted);
        // Painting order can run upwards, as in 5, 4, while the touched lines are listed from the
        // top down, so the copy is sorted first.
        std::vector<int> lines = c.painted;
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(paintedLines(list), lines);
        EXPECT_EQ(list.current(), c.current);
        EXPECT_EQ(list.viewTop(), 0);
        EXPECT_EQ(list.viewBottom(), 14);
        for (int row : c.painted) {
            EXPECT_EQ(interiorLine(list, row), rowLine(row));
            EXPECT_EQ(interiorAttribute(list, row), row == c.current ? 0x7F : 0x1F);
        }
    }
}

TEST_F(ScrollListTest, DownOnTheLastLineScrollsByOneLine) {
    FakeList list(20);
    list.show();
    // Fourteen steps bring the highlight to row 14 on the last line without scrolling, so the next
    // Down is the first that has to scroll.
    press(list, "Down*14");
    list.forget();
    stampInterior(list);
    press(list, "Down");
    EXPECT_EQ(list.painted, (std::vector<int>{14, 15}));
    // Lines 0-12 are the old lines 1-13, moved up untouched; row 14 was
    // painted plain before the scroll took it to line 13.
    EXPECT_EQ(paintedLines(list), (std::vector<int>{13, 14}));
    EXPECT_EQ(interiorLine(list, 13), rowLine(14));
    EXPECT_EQ(interiorAttribute(list, 13), 0x1F);
    EXPECT_EQ(interiorLine(list, 14), rowLine(15));
    EXPECT_EQ(interiorAttribute(list, 14), 0x7F);
    EXPECT_EQ(list.viewTop(), 1);
    EXPECT_EQ(list.viewBottom(), 15);
    EXPECT_EQ(list.current(), 15);

    // On the last row Down does nothing.
    press(list, "Down*4");
    // Row 15 and four more steps make 19, the last of the 20 rows.
    list.forget();
    stampInterior(list);
    press(list, "Down");
    EXPECT_TRUE(list.painted.empty());
    EXPECT_TRUE(paintedLines(list).empty());
    EXPECT_EQ(list.current(), 19);
}

TEST_F(ScrollListTest, UpOnTheFirstLineScrollsByOneLine) {
    FakeList list(20);
    list.show();
    // Down*16 scrolls twice and leaves rows 2 to 16 in view. Up*14 then climbs to row 2 on the
    // first line, still without scrolling back.
    press(list, "Down*16 Up*14");
    ASSERT_EQ(list.viewTop(), 2);
    ASSERT_EQ(list.current(), 2);
    list.forget();
    stampInterior(list);
    press(list, "Up");
    EXPECT_EQ(list.painted, (std::vector<int>{2, 1}));
    EXPECT_EQ(paintedLines(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(interiorLine(list, 1), rowLine(2));
    EXPECT_EQ(interiorAttribute(list, 1), 0x1F);
    EXPECT_EQ(interiorLine(list, 0), rowLine(1));
    EXPECT_EQ(interiorAttribute(list, 0), 0x7F);
    EXPECT_EQ(list.viewTop(), 1);
    EXPECT_EQ(list.viewBottom(), 15);
    EXPECT_EQ(list.current(), 1);
}

TEST_F(ScrollListTest, PageUpKeepsTheCurrentRowsLine) {
    struct Case {
        int top, current;
        int newTop, newCurrent;
    };
    const Case cases[] = {
        {20, 25, 5, 10},
        {10, 12, 0, 2},  // not below 0: the current row moves up by 10 only
        {15, 29, 0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        FakeList list(60);
        list.show();
        list.place(c.top, c.current);
        list.forget();
        press(list, "PgUp");
        // The 15 lines of the view, then the current row once more for its highlight.
        EXPECT_EQ(list.painted.size(), 16u);
        EXPECT_EQ(list.moves, std::vector<MoveKind>{MoveKind::PageUp});
        expectView(list, c.newTop, c.newTop + 14, c.newCurrent);
    }
}

TEST_F(ScrollListTest, PageDownMovesAPageOrActsAsEnd) {
    FakeList list(60);
    list.show();
    press(list, "Down*3 PgDn");
    expectView(list, 15, 29, 18);
    press(list, "PgDn PgDn");
    // Two more pages bring the view's bottom from 29 to 59, exactly the last row. That is still a
    // full page, so the current row is 48 and not 59.
    expectView(list, 45, 59, 48);

    // The last row less than a page below the view: End's view.
    FakeList shorter(20);
    shorter.show();
    press(shorter, "Down*2");
    shorter.forget();
    press(shorter, "PgDn");
    // The view ends at row 14 and a page further would be 29, past row 19. PgDn is announced as
    // itself and then goes on as End.
    EXPECT_EQ(shorter.moves, (std::vector<MoveKind>{MoveKind::PageDown, MoveKind::End}));
    EXPECT_EQ(shorter.painted.size(), 16u);
    expectView(shorter, 5, 19, 19);

    // The last row already on the last line: only the highlight moves.
    press(shorter, "Up*6");
    shorter.forget();
    stampInterior(shorter);
    press(shorter, "PgDn");
    EXPECT_EQ(shorter.painted, (std::vector<int>{13, 19}));
    EXPECT_EQ(paintedLines(shorter), (std::vector<int>{8, 14}));
    EXPECT_EQ(shorter.current(), 19);
}

TEST_F(ScrollListTest, EndAndHomeOverALongBuffer) {
    FakeList list(60);
    list.show();
    press(list, "Down*4");
    list.forget();
    press(list, "End");
    EXPECT_EQ(list.painted.size(), 16u);
    // The last row goes on the last line: 59 less 14 gives top 45.
    expectView(list, 45, 59, 59);
    list.forget();
    press(list, "Home");
    EXPECT_EQ(list.painted.size(), 16u);
    expectView(list, 0, 14, 0);
}

TEST_F(ScrollListTest, ARefilledBufferIsRepaintedWhole) {
    struct Case {
        const char* before;
        const char* move;
        size_t painted;
        int top, current;
    };
    // Down and Up paint their two rows before the whole view follows, while Home, PgUp and End
    // paint the view only. PgUp at the top after a refill keeps row 3 current, whereas without one
    // it would act as Home.
    const Case cases[] = {
        {"Down*3", "Down", 2 + 16, 0, 4},
        {"Down*3", "Up", 2 + 16, 0, 2},
        {"Down*3", "Home", 16, 0, 0},
        {"Down*3", "PgUp", 16, 0, 3},
        {"", "End", 16, 5, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        FakeList list(20);
        list.show();
        press(list, c.before);
        list.forget();
        list.refillOnNextMove = true;
        press(list, c.move);
        EXPECT_EQ(list.painted.size(), c.painted);
        // The repaint has to use up the request, or the next move would paint the whole view
        // again.
        EXPECT_EQ(list.redrawAll(), 0);
        expectView(list, c.top, c.top + 14, c.current);
    }
}

TEST_F(ScrollListTest, ToggleTagFlipsAndKeepsTheHighlight) {
    FakeList list(20);
    list.show();
    press(list, "Down*2");
    list.forget();
    // The returned value is the new state. Tagging leaves the Current bit alone, and a second call
    // takes only the tag away.
    EXPECT_EQ(list.toggleTag(), RowTagged | RowCurrent);
    EXPECT_EQ(list.painted, std::vector<int>{2});
    EXPECT_EQ(interiorAttribute(list, 2), 0x7E);
    EXPECT_EQ(list.states[2], RowTagged | RowCurrent);
    EXPECT_EQ(list.toggleTag(), RowCurrent);
    EXPECT_EQ(interiorAttribute(list, 2), 0x7F);

    // A tagged row that is no longer current shows the tagged colour.
    list.toggleTag();
    // The highlight moves on to row 3, so row 2 loses its Current bit but keeps its tag.
    press(list, "Down");
    EXPECT_EQ(interiorAttribute(list, 2), 0x1E);
    EXPECT_EQ(list.states[2], RowTagged);

    // Deleted: nothing changes, nothing is painted.
    list.states[3] = RowDeleted | RowCurrent;
    list.forget();
    stampInterior(list);
    EXPECT_EQ(list.toggleTag(), RowDeleted | RowCurrent);
    EXPECT_TRUE(list.painted.empty());
    EXPECT_TRUE(paintedLines(list).empty());
    EXPECT_EQ(list.states[3], RowDeleted | RowCurrent);
}

TEST_F(ScrollListTest, ColoursAreChosenByState) {
    FakeList list(8);
    // Colours 1 to 6 stand in the order of the states 0 to 5, so each state must give its own
    // number plus one.
    list.setColours(0x01, 0x02, 0x03, 0x04, 0x05, 0x06);
    for (int state = 0; state < 6; ++state)
        EXPECT_EQ(list.attributeFor(static_cast<RowState>(state)), state + 1) << state;
    // Outside 0..5 a state still picks one of the six, Deleted first.
    EXPECT_EQ(list.attributeFor(6), 0x05);
    EXPECT_EQ(list.attributeFor(7), 0x06);
    EXPECT_EQ(list.attributeFor(0xFF), 0x06);

    list.states = {RowPlain, RowTagged, RowDeleted, RowPlain, RowTagged, RowDeleted, RowPlain, RowPlain};
    list.show();
    // Row 0 was set to plain, but show() makes it current, hence 0x02 on the first line.
    const uint8_t expected[] = {0x02, 0x03, 0x05, 0x01, 0x03, 0x05, 0x01, 0x01};
    for (int line = 0; line < 8; ++line) EXPECT_EQ(interiorAttribute(list, line), expected[line]) << line;

    // prepareRows brings back the built-in colours.
    list.prepareRows();
    const uint8_t builtIn[] = {0x1F, 0x7F, 0x1E, 0x7E, 0x17, 0x78};
    for (int state = 0; state < 6; ++state)
        EXPECT_EQ(list.attributeFor(static_cast<RowState>(state)), builtIn[state]) << state;
}

TEST_F(ScrollListTest, AnEmptyBufferDrawsNothing) {
    FakeList list(0);
    // There is no current row to paint again either, so even the highlight is left out.
    list.show();
    EXPECT_TRUE(list.painted.empty());
    for (int line = 0; line < 15; ++line) EXPECT_EQ(interiorLine(list, line), std::string(44, ' '));
    press(list, "Down Up PgDn PgUp End Home");
    // RowPlain must come back without a look at row 0: states is empty, and its at() would throw.
    EXPECT_EQ(list.toggleTag(), RowPlain);
    EXPECT_TRUE(list.painted.empty());
    EXPECT_EQ(list.current(), 0);
}
