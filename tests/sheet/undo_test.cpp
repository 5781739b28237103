// One level of undo: the saved block and the sheet's save and restore over host memory.
#include "sheet/zrk_undo_block.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

// SetRectangle takes inclusive corners x1, y1, x2, y2. So (2,1)-(4,4) gives width 4-2+1 = 3 and
// height 4-1+1 = 4, which makes 12 values and 12 flag words. A single cell gives one entry, and a
// reversed rectangle (x1 3 past x2 2) returns false and leaves the arrays empty.
TEST(UndoBlock, RectangleSizesTheArraysAndClearForgetsThem) {
    CZRKUndoBlock block;
    EXPECT_EQ(block.width, 0u);
    EXPECT_TRUE(block.values.empty());
    ASSERT_TRUE(block.SetRectangle(2, 1, 4, 4));
    EXPECT_EQ(block.width, 3u);
    EXPECT_EQ(block.height, 4u);
    EXPECT_EQ(block.values.size(), 12u);
    EXPECT_EQ(block.flags.size(), 12u);
    ASSERT_TRUE(block.SetRectangle(0, 0, 0, 0));
    EXPECT_EQ(block.values.size(), 1u);
    block.Clear();
    EXPECT_EQ(block.x2, 0u);
    EXPECT_EQ(block.height, 0u);
    EXPECT_TRUE(block.flags.empty());
    EXPECT_FALSE(block.SetRectangle(3, 0, 2, 0));
    EXPECT_TRUE(block.values.empty());
}

// Cell (x, y) starts as 100·x + y, so a restored value names its own coordinates; for example, 203
// is column 2, row 3.
class SheetUndo : public ::testing::Test {
protected:
    SheetUndo() {
        for (uint32_t x = 0; x < 6; ++x)
            for (uint32_t y = 0; y < 5; ++y)
                f.host.SetCell(f.host.Index(x, y), 100 * x + y);
    }
    // SaveUndo reads these four bounds from the view as an inclusive rectangle.
    void Select(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        f.view.selX1 = x1, f.view.selY1 = y1, f.view.selX2 = x2, f.view.selY2 = y2;
    }
    // What a cell operation does after saving: add to every selected cell and flag it.
    void NudgeSelection(RawValue delta, RawValue flag) {
        for (uint32_t x = f.view.selX1; x <= f.view.selX2; ++x)
            for (uint32_t y = f.view.selY1; y <= f.view.selY2; ++y) {
                CellIndex i = f.host.Index(x, y);
                f.host.SetCell(i, f.host.Cell(i) + delta);
                f.host.SetFlags(i, f.host.Flags(i) | flag);
            }
    }

    SheetFixture f{6, 5};
};

// With the selection (1,1)-(3,4), entry k holds column 1 + k/4 and row 1 + k%4, because each
// column's four rows come before the next column. So entry 4 is 201 and entry 11 is 304.
TEST_F(SheetUndo, SavesTheSelectionXMajor) {
    Select(1, 1, 3, 4); // 3 × 4 cells
    f.sheet.SaveUndo();
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    const CZRKUndoBlock& block = *f.sheet.UndoList().front();
    EXPECT_EQ(block.values.size(), 12u);
    EXPECT_EQ(block.flags.size(), 12u);
    EXPECT_EQ(block.values[0], 101u);
    EXPECT_EQ(block.values[1], 102u); // the row varies fastest
    EXPECT_EQ(block.values[4], 201u);
    EXPECT_EQ(block.values[11], 304u);
}

// Cell (2,2) starts at 202 with flag 0x01, and after the nudge it is 209 with 0x09. Undo writes
// both values and flags back over the saved rectangle and takes the block off the list.
TEST_F(SheetUndo, UndoRestoresValuesAndFlagsOnce) {
    f.host.SetFlags(f.host.Index(2, 2), 0x01);
    Select(1, 1, 2, 2);
    f.view.cursorX = 2, f.view.cursorY = 2;
    f.sheet.SaveUndo();
    NudgeSelection(7, 0x08);
    ASSERT_EQ(f.host.Cell(f.host.Index(2, 2)), 209u);
    Select(0, 0, 0, 0); // undo does not depend on, or move, the current selection
    EXPECT_TRUE(f.sheet.Undo());
    EXPECT_EQ(f.host.Cell(f.host.Index(1, 1)), 101u);
    EXPECT_EQ(f.host.Cell(f.host.Index(2, 2)), 202u);
    EXPECT_EQ(f.host.Flags(f.host.Index(1, 1)), 0u) << "0x08 from mapping is gone again";
    EXPECT_EQ(f.host.Flags(f.host.Index(2, 2)), 0x01u);
    EXPECT_EQ(f.view.selX2, 0u);
    // Undo leaves the cursor where it was.
    EXPECT_EQ(f.view.cursorX, 2u);
    EXPECT_EQ(f.sheet.UndoCount(), 0u);

    NudgeSelection(5, 0); // now on (0, 0); a second Undo has nothing to write back
    // With the list empty, Undo still returns true and writes nothing, so (0,0) keeps 0 + 5.
    EXPECT_TRUE(f.sheet.Undo());
    EXPECT_EQ(f.host.Cell(f.host.Index(0, 0)), 5u);
}

// A second SaveUndo replaces the first block rather than adding one, so the count stays 1. Undo
// then brings back the values from after the first nudge: cell (1,0) returns to 100 + 1 = 101, not
// 100.
TEST_F(SheetUndo, OnlyTheLastOperationIsUndone) {
    Select(0, 0, 1, 0);
    f.sheet.SaveUndo();
    NudgeSelection(1, 0);
    f.sheet.SaveUndo();
    NudgeSelection(1, 0);
    EXPECT_EQ(f.sheet.UndoCount(), 1u);
    f.sheet.Undo();
    EXPECT_EQ(f.host.Cell(f.host.Index(1, 0)), 101u);
}

// Saving the whole 6 by 5 map lets Undo restore the flags that ClearShadowMap wiped, here 0x01 at
// both corners.
TEST_F(SheetUndo, WholeMapBlockBringsBackClearedTags) {
    f.host.SetFlags(f.host.Index(0, 0), 0x01);
    f.host.SetFlags(f.host.Index(5, 4), 0x01);
    Select(0, 0, 5, 4);
    f.sheet.SaveUndo();
    ASSERT_TRUE(f.map->ClearShadowMap());
    Select(0, 0, 0, 0);
    f.sheet.Undo();
    EXPECT_EQ(f.host.Flags(f.host.Index(0, 0)), 0x01u);
    EXPECT_EQ(f.host.Flags(f.host.Index(5, 4)), 0x01u);
}

// SheetFixture(8) is a one-axis map of eight cells. The saved block spans only row 0, columns 2 to
// 4, so values[1] is cell 3, and Undo writes 33 back to it even though rows 5 to 9 were selected.
TEST(SheetUndoOneAxis, UsesRowZeroWhateverTheRowSelection) {
    SheetFixture f(8);
    f.host.SetCell(3, 33);
    f.view.selX1 = 2, f.view.selX2 = 4, f.view.selY1 = 5, f.view.selY2 = 9;
    f.sheet.SaveUndo();
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    const CZRKUndoBlock& block = *f.sheet.UndoList().front();
    EXPECT_EQ(block.y1, 0u);
    EXPECT_EQ(block.y2, 0u);
    ASSERT_EQ(block.values.size(), 3u);
    EXPECT_EQ(block.values[1], 33u);
    f.host.SetCell(3, 0);
    f.sheet.Undo();
    EXPECT_EQ(f.host.Cell(3), 33u);
}

// The saved rectangle is clipped to the grid: x2 9000 becomes 5 and y2 becomes 4. That leaves
// columns 3 to 5 by rows 2 to 4, or 3 × 3 = 9 cells.
TEST_F(SheetUndo, SelectionBeyondAShrunkMapSavesOnlyCellsThatExist) {
    Select(3, 2, 9000, 4000000000u);
    f.sheet.SaveUndo();
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    const CZRKUndoBlock& block = *f.sheet.UndoList().front();
    EXPECT_EQ(block.x2, 5u);
    EXPECT_EQ(block.y2, 4u);
    EXPECT_EQ(block.values.size(), 9u);

    Select(7, 0, 9, 1); // wholly outside the grid
    f.sheet.SaveUndo();
    // A rectangle with no cell on the grid saves nothing, and the block saved before it is dropped
    // too, so the count falls to 0.
    EXPECT_EQ(f.sheet.UndoCount(), 0u);
}

// With ndimensions null the map cannot be read, and SaveUndo adds no block.
TEST_F(SheetUndo, UnreadableMapSavesNothing) {
    f.map->ndimensions = nullptr;
    Select(0, 0, 1, 1);
    f.sheet.SaveUndo();
    EXPECT_EQ(f.sheet.UndoCount(), 0u);
}

// SaveUndo saves one block even with the fixture's default selection. After ClearUndo the list is
// empty, so Undo leaves cell 0 at 77.
TEST_F(SheetUndo, ClearUndoEmptiesTheList) {
    f.sheet.SaveUndo();
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    f.sheet.ClearUndo();
    EXPECT_EQ(f.sheet.UndoCount(), 0u);
    EXPECT_TRUE(f.sheet.UndoList().empty());
    f.host.SetCell(0, 77);
    f.sheet.Undo();
    EXPECT_EQ(f.host.Cell(0), 77u);
}

} // namespace
} // namespace zrk::test
