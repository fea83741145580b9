// Pop-up windows put back every cell they covered.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"
#include "screen/PopupWindow.h"

using namespace screen;

namespace screentest {
namespace {

class PopupWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        // The screen must be set up before the pattern is painted, since paintPattern writes
        // through the current screen state.
        start();
        paintPattern();
    }
};

TEST_F(PopupWindowTest, RestoreUnderPutsBackEveryCellAndAttribute) {
    const auto before = textBufferCells();
    PopupWindow popup("Finding Duplicates...", windowSize(5, 26), windowPosition(10, 20), 0x1E);
    popup.popUp();
    EXPECT_TRUE(popup.shown());
    EXPECT_EQ(cellAt(10, 20).character, 0xC9);
    // Width 26 puts the right border at column 20 + 26 - 1 = 45, but height 5 puts the bottom
    // border at row 10 + 5 - 2 = 13, so four rows are drawn.
    EXPECT_EQ(cellAt(13, 45).character, 0xBC);
    popup.putText(1, 0, "   Please stand by.", popup.attribute());
    popup.writeLine("more");
    popup.setTitle("Other");
    popup.restoreUnder();
    EXPECT_FALSE(popup.shown());
    EXPECT_EQ(textBufferCells(), before);
}

TEST_F(PopupWindowTest, DestroyingAShownPopupRestoresAndAHiddenOneLeavesTheScreen) {
    const auto before = textBufferCells();
    {
        PopupWindow popup("Help", windowSize(16, 70), windowPosition(5, 5), 0x1E);
        popup.popUp();
        EXPECT_NE(textBufferCells(), before);
    }
    EXPECT_EQ(textBufferCells(), before);

    PopupWindow first("Under", windowSize(6, 30), windowPosition(4, 10), 0x1E);
    first.popUp();
    const auto withFirst = textBufferCells();
    {
        PopupWindow second("Over", windowSize(6, 30), windowPosition(6, 20), 0x1E);
        second.popUp();
        second.restoreUnder();
        // The popup is already hidden, so its destructor must not restore a second time and wipe
        // this text.
        second.putText(0, 0, "ignored?", 0x1E); // written onto the screen, nothing puts it back
    }
    EXPECT_NE(textBufferCells(), withFirst);
    EXPECT_EQ(textAt(7, 21, 8), "ignored?");
}

TEST_F(PopupWindowTest, WithoutASaveAreaNothingIsDrawnAndWritesStay) {
    const auto before = textBufferCells();
    {
        // Makes just the next allocation fail, so it has to stand directly before the constructor
        // it is meant for.
        memory::failNextAllocation(); // the title copy
        PopupWindow noTitle("t", windowSize(5, 26), windowPosition(10, 20), 0x1E);
        EXPECT_STREQ(noTitle.title(), "");
    }
    PopupWindow popup("Purging Files...", windowSize(5, 26), windowPosition(10, 20), 0x1E);
    // Set after the constructor, so that the title copy succeeds and popUp is what runs out of
    // memory.
    memory::failNextAllocation(); // the save area
    popup.popUp();
    EXPECT_FALSE(popup.shown());
    EXPECT_EQ(textBufferCells(), before);

    popup.putText(1, 0, "written", 0x1E);
    popup.restoreUnder();
    // Text positions count from inside the border: row 1, column 0 of a window at 10, 20 is screen
    // row 12, column 21.
    EXPECT_EQ(textAt(12, 21, 7), "written");
    EXPECT_EQ(cellAt(12, 21).attribute, 0x1E);
}

TEST_F(PopupWindowTest, APopupPastTheScreenEdgesRestoresWhatIsOnTheScreen) {
    const auto before = textBufferCells();
    // Ten rows from row 20 and twenty columns from column 70 reach past a 25 by 80 screen on both
    // sides.
    PopupWindow popup("Edge", windowSize(10, 20), windowPosition(20, 70), 0x1E);
    popup.popUp();
    EXPECT_EQ(cellAt(20, 70).character, 0xC9);
    popup.restoreUnder();
    EXPECT_EQ(textBufferCells(), before);
}

} // namespace
} // namespace screentest
