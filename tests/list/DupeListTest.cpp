// The duplicate list over fixture tables: its buffer sliding through the
// table, the rows and the Path window, and the current file's path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ListFixture.h"
#include "list/FormatRow.h"

using namespace list;

using namespace tables;

using listtest::dosDate;
using listtest::dosTime;
using listtest::interiorAttribute;
using listtest::interiorLine;
using listtest::numberedDirectory;
using listtest::numberedName;
using listtest::numberedRows;
using listtest::paintedLines;
using listtest::stampInterior;
using listtest::TableRow;

namespace {

// Translates the words used in the key scripts. "x" stands for a key the list has no use for; an
// unknown word fails the test instead of being passed over.
KeyCode keyNamed(const std::string& name) {
    if (name == "Down") return keys::Down;
    if (name == "Up") return keys::Up;
    if (name == "PgDn") return keys::PageDown;
    if (name == "PgUp") return keys::PageUp;
    if (name == "Home") return keys::Home;
    if (name == "End") return keys::End;
    if (name == "x") return 'x';
    ADD_FAILURE() << "unknown key " << name;
    return 0;
}

// Feeds a whole script to the list, one key at a time: "PgDn*3 Up" becomes four calls of
// handleKey. An empty script presses nothing.
void press(DupeList& list, const std::string& script) {
    for (const std::string& word : listtest::keyWords(script)) list.handleKey(keyNamed(word));
}

// The row text of a numbered record, as the list shows it.
std::string numberedRow(int record) {
    TableRecord entry;
    const std::string name = numberedName(record);
    entry.name = name;
    // Date, time and size repeat what numberedRows stores for the same record, so the two have to
    // be changed together.
    entry.date = dosDate(2003, 3, 15);
    entry.time = dosTime(10, 5, 42);
    entry.size = static_cast<uint64_t>(100 + record);
    // The formatted row is 44 characters and a terminator, which fits with room to spare.
    char text[51];
    formatRow(entry, text, sizeof text);
    return text;
}

class DupeListTest : public listtest::ListFixture {
protected:
    // Both ends of each range are inclusive.
    struct View {
        int bufferFirst, bufferLast, viewFirst, viewLast, current; // record numbers
    };

    // The list counts viewTop, viewBottom and current from the start of its buffer, so firstRecord
    // is added to each. With firstRecord 15, a viewTop of 1 is record 16. endRecord is one past
    // the last buffered record, hence the minus one.
    View viewOf(DupeList& list) {
        return {list.firstRecord(), list.endRecord() - 1, list.firstRecord() + list.viewTop(),
                list.firstRecord() + list.viewBottom(), list.firstRecord() + list.current()};
    }

    // Compares the positions and also what is on the screen. It expects numbered rows without
    // flags in view, since each line but the current one must have the plain colour 0x1F.
    void expectView(DupeList& list, const View& expected) {
        const View view = viewOf(list);
        EXPECT_EQ(view.bufferFirst, expected.bufferFirst);
        EXPECT_EQ(view.bufferLast, expected.bufferLast);
        EXPECT_EQ(view.viewFirst, expected.viewFirst);
        EXPECT_EQ(view.viewLast, expected.viewLast);
        EXPECT_EQ(view.current, expected.current);
        // Every buffered slot holds its record, and every line shows its row.
        for (int i = 0; i < list.endRecord() - list.firstRecord(); ++i)
            EXPECT_EQ(list.slot(static_cast<int16_t>(i))->record, list.firstRecord() + i);
        for (int record = view.viewFirst; record <= view.viewLast; ++record) {
            const int line = record - view.viewFirst;
            EXPECT_EQ(interiorLine(list, line), numberedRow(record)) << "record " << record;
            EXPECT_EQ(interiorAttribute(list, line), record == view.current ? 0x7F : 0x1F) << "record " << record;
        }
        // The Path window is 76 columns wide with a border on each side. Padding to 74 shows that
        // nothing of a longer, earlier path is left behind.
        EXPECT_EQ(interiorLine(pathWindow(), 0), numberedDirectory(view.current) +
                                                     std::string(74 - numberedDirectory(view.current).size(), ' '));
        EXPECT_EQ(list.redrawAll(), 0);
    }

    // Each key script from the top of the list, and the view it leaves.
    struct Move {
        const char* keys;
        View view;
    };
    void expectMoves(DupeList& list, const std::vector<Move>& moves) {
        for (const Move& move : moves) {
            SCOPED_TRACE(move.keys);
            // Going Home first makes the cases independent of each other, although they share one
            // list.
            press(list, "Home");
            press(list, move.keys);
            expectView(list, move.view);
        }
    }
};

} // namespace

TEST_F(DupeListTest, HundredRecordsInFifteenLines) {
    writeTables(numberedRows(100));
    const std::vector<Move> cases = {
        {"", {0, 29, 0, 14, 0}},
        {"Down*29", {0, 29, 15, 29, 29}},
        {"Down*30", {15, 44, 16, 30, 30}},
        {"Down*30 Up*16", {0, 29, 14, 28, 14}},
        {"PgDn", {0, 29, 15, 29, 15}},
        {"PgDn*2", {15, 44, 30, 44, 30}},
        {"PgDn*3", {30, 59, 45, 59, 45}},
        {"PgDn*3 Up PgDn", {45, 74, 60, 74, 60}},
        {"PgDn*3 Down*3 PgDn", {45, 74, 60, 74, 63}},
        {"End", {70, 99, 85, 99, 99}},
        {"PgDn*3 End", {70, 99, 85, 99, 99}},
        {"End PgUp", {70, 99, 70, 84, 84}},
        {"End PgUp PgUp", {55, 84, 55, 69, 69}},
        {"End PgDn", {70, 99, 85, 99, 99}},
        {"End Down", {70, 99, 85, 99, 99}},
        {"End Home", {0, 29, 0, 14, 0}},
        {"PgDn*3 Home", {0, 29, 0, 14, 0}},
        {"PgDn*7", {70, 99, 85, 99, 99}},
        {"Down*99", {70, 99, 85, 99, 99}},
        {"End Up*99", {0, 29, 0, 14, 0}},
        {"x", {0, 29, 0, 14, 0}},
    };
    expectMoves(makeList(), cases);
}

TEST_F(DupeListTest, TheThirtiethDownSlidesAndPaintsTwoLines) {
    writeTables(numberedRows(100));
    DupeList& list = makeList();
    press(list, "Down*29");
    // Scrolling carries stamped cells along with their lines, so a line that was only moved still
    // counts as unpainted.
    stampInterior(list);
    press(list, "Down");
    EXPECT_EQ(list.firstRecord(), 15);
    EXPECT_EQ(list.firstRecord() + list.viewTop(), 16);
    EXPECT_EQ(list.firstRecord() + list.current(), 30);
    // Record 29 was repainted plain before the scroll moved it up a line.
    EXPECT_EQ(paintedLines(list), (std::vector<int>{13, 14}));
    EXPECT_EQ(interiorLine(list, 13), numberedRow(29));
    EXPECT_EQ(interiorAttribute(list, 13), 0x1F);
    EXPECT_EQ(interiorLine(list, 14), numberedRow(30));
    EXPECT_EQ(interiorAttribute(list, 14), 0x7F);
}

TEST_F(DupeListTest, ThirtyTwoRecordsSlideByTwo) {
    writeTables(numberedRows(32));
    // Only two records lie beyond the 30 in the buffer, so the slide is cut from 15 to 2 and the
    // buffer ends up at 2..31, never past the table.
    const std::vector<Move> cases = {
        {"Down*29", {0, 29, 15, 29, 29}},
        {"Down*30", {2, 31, 16, 30, 30}},
        {"Down*31", {2, 31, 17, 31, 31}},
        {"Down*40", {2, 31, 17, 31, 31}},
        {"End", {2, 31, 17, 31, 31}},
        {"PgDn*2", {2, 31, 17, 31, 17}},
    };
    expectMoves(makeList(), cases);
}

TEST_F(DupeListTest, FiveRecordsLeaveTenLinesBlank) {
    writeTables(numberedRows(5));
    DupeList& list = makeList();
    EXPECT_EQ(list.lastRow(), 4);
    EXPECT_EQ(list.recordCount(), 5);
    expectView(list, {0, 4, 0, 4, 0});
    for (int line = 5; line < 15; ++line) EXPECT_EQ(interiorLine(list, line), std::string(44, ' ')) << line;
    // With every record in view there is nothing to scroll. PgDn and PgUp then take the highlight
    // to the last and the first record, and Down stops at the last one.
    const std::pair<const char*, int> cases[] = {{"Down*9", 4}, {"End", 4}, {"PgDn", 4}, {"End PgUp", 0},
                                                 {"End Home", 0}};
    for (const auto& [keys, current] : cases) {
        SCOPED_TRACE(keys);
        press(list, "Home");
        press(list, keys);
        expectView(list, {0, 4, 0, 4, current});
    }
}

TEST_F(DupeListTest, TallScreenBuffersSeventyEightRows) {
    writeTables(numberedRows(200));
    // The capacity is twice the 39 visible rows, the same proportion as 30 to 15.
    DupeList& list = makeList(78, 42);
    ASSERT_EQ(list.innerRows(), 39);
    EXPECT_EQ(list.endRecord(), 78);
    press(list, "PgDn*2");
    EXPECT_EQ(list.firstRecord(), 39);
    EXPECT_EQ(list.firstRecord() + list.viewTop(), 78);
    press(list, "End");
    // 200 - 78 = 122 is the first buffered record, and 200 - 39 = 161 the first visible one.
    EXPECT_EQ(list.firstRecord(), 122);
    EXPECT_EQ(list.firstRecord() + list.viewTop(), 161);
    EXPECT_EQ(list.firstRecord() + list.current(), 199);
}

TEST_F(DupeListTest, RowsCarryTheStoredFlags) {
    std::vector<TableRow> rows = numberedRows(40);
    rows[1].flag = RowTagged;
    rows[2].flag = RowDeleted;
    rows[35].flag = RowTagged;
    writeTables(rows);
    DupeList& list = makeList();
    EXPECT_EQ(interiorAttribute(list, 1), 0x1E);
    EXPECT_EQ(interiorAttribute(list, 2), 0x17);
    // The colours come back after the buffer slid away and back.
    press(list, "End");
    EXPECT_EQ(interiorAttribute(list, 35 - 25), 0x1E);
    press(list, "Home Down*2");
    // Record 2 is now both deleted and current, which turns 0x17 into 0x78.
    EXPECT_EQ(interiorAttribute(list, 2), 0x78);
    EXPECT_EQ(list.currentIsDeleted(), 1);
    press(list, "Up");
    EXPECT_EQ(interiorAttribute(list, 1), 0x7E);
    EXPECT_EQ(list.currentIsDeleted(), 0);
}

TEST_F(DupeListTest, PathWindowAndCurrentPath) {
    writeTables({{"C:\\DOS\\", "FORMAT.COM", dosDate(1991, 3, 9), dosTime(5, 0, 0), 22923, 0},
                 {"C:\\", "README", dosDate(2003, 3, 15), dosTime(10, 5, 42), 10, 0},
                 {"C:\\", "ABCDEFGH.TXT", dosDate(2003, 3, 15), dosTime(10, 5, 42), 3000000000u, 0}});
    DupeList& list = makeList();
    EXPECT_EQ(interiorLine(list, 0), "FORMAT.COM    03/09/91  05:00:00       22923");
    EXPECT_EQ(interiorLine(list, 2), "ABCDEFGH.TXT  03/15/03  10:05:42  3000000000");
    // A root directory already ends in a backslash, so the path is the directory and the name
    // joined with nothing between them.
    const struct {
        const char* directory;
        const char* path;
    } cases[] = {{"C:\\DOS\\", "C:\\DOS\\FORMAT.COM"}, {"C:\\", "C:\\README"}, {"C:\\", "C:\\ABCDEFGH.TXT"}};
    for (const auto& c : cases) {
        PathBuffer path;
        // Filled with a visible character, so that a missing terminator would show up as trailing
        // # signs.
        std::memset(path.text, '#', sizeof path.text);
        EXPECT_EQ(list.currentPath(path), path.text);
        EXPECT_STREQ(path.text, c.path);
        EXPECT_EQ(interiorLine(pathWindow(), 0), c.directory + std::string(74 - std::strlen(c.directory), ' '));
        // Moves on to the next case's record; after the last case it has no effect.
        press(list, "Down");
    }
}

TEST_F(DupeListTest, ReopenStartsOverOnTheNewTables) {
    writeTables(numberedRows(100));
    DupeList& list = makeList();
    // Leaves the buffer, view and highlight away from the top, so that the zeros expected after
    // reopen mean something.
    press(list, "PgDn*3");
    // writeTables truncates and rewrites the table files, so the list has to let go of them first.
    list.closeTables();
    std::vector<TableRow> rows = numberedRows(20);
    rows[0].flag = RowTagged;
    writeTables(rows);
    stampInterior(list);
    list.reopen();
    EXPECT_EQ(list.recordCount(), 20);
    // The whole interior is cleared and repainted, the first row current.
    EXPECT_EQ(paintedLines(list).size(), 15u);
    EXPECT_EQ(interiorAttribute(list, 0), 0x7E);
    EXPECT_EQ(list.firstRecord(), 0);
    EXPECT_EQ(list.endRecord(), 20);
    EXPECT_EQ(list.viewTop(), 0);
    EXPECT_EQ(list.viewBottom(), 14);
    EXPECT_EQ(list.current(), 0);
    press(list, "End");
    // All 20 records fit in the buffer and the view covers 5 to 19. The tagged record 0 is out of
    // sight, as expectView's plain colours require.
    expectView(list, {0, 19, 5, 19, 19});

    // Fewer rows than lines: the rest stays blank.
    list.closeTables();
    writeTables(numberedRows(3));
    list.reopen();
    // viewBottom follows the last record, not the last line of the window: three records give 2.
    EXPECT_EQ(list.viewBottom(), 2);
    for (int line = 3; line < 15; ++line) EXPECT_EQ(interiorLine(list, line), std::string(44, ' ')) << line;
}
