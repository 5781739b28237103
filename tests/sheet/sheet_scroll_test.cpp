// Scroll bars, scroll notifications, keeping the cursor in view and the hit tests.
#include "sheet_test_support.h"

#include "platform/codes.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

using platform::Point;
using platform::Rect;
using platform::ScrollBarKind;
namespace ScrollCode = platform::ScrollCode;

// 10 × 12 map in 272 × 200: a cell area of 200 × 163 pixels holds 4 columns and 9 rows.
class SheetScrolling : public ::testing::Test {
protected:
    // Paints once before every test so that Scroll() already holds the visible counts (4 columns,
    // 9 rows) the scroll calls below clamp against.
    SheetScrolling() { f.Paint({0, 0, 272, 200}); }
    uint32_t FirstColumn() const { return f.sheet.Scroll().firstVisibleColumn; }
    uint32_t FirstRow() const { return f.sheet.Scroll().firstVisibleRow; }

    SheetFixture f{10, 12};
};

// Page forward from column 0 lands on 7 = 10 - 4 + 1, the furthest first column the sheet allows.
// A line step from there is refused and returns false. A step back and forward again reaches 7
// once more, so line and page steps share the same upper limit.
TEST_F(SheetScrolling, PageRightThenLineRightIsRefused) {
    ASSERT_EQ(f.sheet.Scroll().visibleColumns, 4u);
    EXPECT_TRUE(f.sheet.ScrollHorizontal(ScrollCode::PageRight, 0));
    EXPECT_EQ(FirstColumn(), 7u); // 10 - 4 + 1
    EXPECT_FALSE(f.sheet.ScrollHorizontal(ScrollCode::LineRight, 0));
    EXPECT_EQ(FirstColumn(), 7u);
    EXPECT_TRUE(f.sheet.ScrollHorizontal(ScrollCode::LineLeft, 0));
    EXPECT_TRUE(f.sheet.ScrollHorizontal(ScrollCode::LineRight, 0));
    EXPECT_EQ(FirstColumn(), 7u);
}

// Each case restarts from column `from`, sends one notification and checks both the returned
// "moved" flag and the new first column. A step left at 0 and PageLeft at 0 are refused.
// ThumbTrack jumps straight to its position, clamping a negative one to 0. ThumbPosition,
// EndScroll and Left report no move and leave the column alone.
TEST_F(SheetScrolling, NotificationTable) {
    struct Case {
        int32_t code;
        int32_t position;
        uint32_t from;
        uint32_t to;
        bool moved;
    };
    const Case cases[] = {
        {ScrollCode::LineLeft, 0, 0, 0, false},
        {ScrollCode::LineLeft, 0, 3, 2, true},
        {ScrollCode::LineRight, 0, 0, 1, true},
        {ScrollCode::LineRight, 0, 6, 7, true},
        {ScrollCode::PageLeft, 0, 5, 0, true},
        {ScrollCode::PageLeft, 0, 0, 0, false},
        {ScrollCode::ThumbTrack, 5, 0, 5, true},
        {ScrollCode::ThumbTrack, -3, 2, 0, true}, // a negative position never wraps
        {ScrollCode::ThumbPosition, 5, 2, 2, false},
        {ScrollCode::EndScroll, 5, 2, 2, false},
        {ScrollCode::Left, 5, 2, 2, false},
    };
    for (const Case& c : cases) {
        f.sheet.SetFirstVisible(c.from, 0);
        // The streamed code and start column name the failing row, since the loop hides which case
        // it was.
        EXPECT_EQ(f.sheet.ScrollHorizontal(c.code, c.position), c.moved) << c.code << " " << c.from;
        EXPECT_EQ(FirstColumn(), c.to) << c.code << " " << c.from;
    }
}

// Vertical notifications walk rows the same way: 12 rows with 9 visible page forward to 4. Paging
// back returns to row 0, and the horizontal position is never touched.
TEST_F(SheetScrolling, VerticalUsesRows) {
    ASSERT_EQ(f.sheet.Scroll().visibleRows, 9u);
    EXPECT_TRUE(f.sheet.ScrollVertical(ScrollCode::PageRight, 0));
    EXPECT_EQ(FirstRow(), 4u); // 12 - 9 + 1
    EXPECT_FALSE(f.sheet.ScrollVertical(ScrollCode::LineRight, 0));
    EXPECT_TRUE(f.sheet.ScrollVertical(ScrollCode::PageLeft, 0));
    EXPECT_EQ(FirstRow(), 0u);
    EXPECT_EQ(FirstColumn(), 0u);
}

// When all 3 columns fit, page forward has nowhere to go: it reports false and the view stays at
// column 0.
TEST(SheetScroll, PageForwardOnAnAxisThatFitsStaysAtZero) {
    SheetFixture f(3, 2);
    f.Paint({0, 0, 800, 400}); // 14 visible columns for 3
    EXPECT_FALSE(f.sheet.ScrollHorizontal(ScrollCode::PageRight, 0));
    EXPECT_EQ(f.sheet.Scroll().firstVisibleColumn, 0u);
}

// A one-axis map has a single row, so every vertical notification is refused, even a thumb track
// with a position. Horizontal scrolling still works.
TEST(SheetScroll, OneAxisMapDoesNotScrollVertically) {
    SheetFixture f(30);
    f.Paint({0, 0, 400, 200});
    EXPECT_FALSE(f.sheet.ScrollVertical(ScrollCode::LineRight, 0));
    EXPECT_FALSE(f.sheet.ScrollVertical(ScrollCode::ThumbTrack, 4));
    EXPECT_EQ(f.sheet.Scroll().firstVisibleRow, 0u);
    EXPECT_TRUE(f.sheet.ScrollHorizontal(ScrollCode::LineRight, 0));
}

// Any scroll notification throws away an open cell edit box, even EndScroll, which moves nothing.
// The axis edit box survives.
TEST(SheetScroll, NotificationDiscardsAnOpenCellEditBox) {
    SheetFixture f(10, 8);
    f.Paint({0, 0, 400, 200});
    f.site.CreateEditBox(CZRKSpreadSheet::kCellEditBoxId, {60, 25, 100, 40},
                         CZRKSpreadSheet::kEditFont, u"12", {});
    f.site.CreateEditBox(CZRKSpreadSheet::kAxisEditBoxId, {60, 2, 100, 20},
                         CZRKSpreadSheet::kEditFont, u"3", {});
    f.sheet.ScrollVertical(ScrollCode::EndScroll, 0);
    EXPECT_FALSE(f.site.HasEditBox(CZRKSpreadSheet::kCellEditBoxId));
    EXPECT_TRUE(f.site.HasEditBox(CZRKSpreadSheet::kAxisEditBoxId));
}

// The bars take their values from the last paint: a range of 0..count, a page equal to the visible
// count (7 of 16 columns, 9 of 12 rows at 400 × 200) and a position equal to the first visible
// column or row.
TEST(SheetScrollBars, PlacedAndSetUpFromTheLastPaint) {
    SheetFixture f(16, 12);
    f.sheet.SetFirstVisible(2, 1);
    f.Paint({0, 0, 400, 200});
    f.sheet.UpdateScrollBars();
    const auto* h = f.site.FindScrollBar(ScrollBarKind::Horizontal);
    const auto* v = f.site.FindScrollBar(ScrollBarKind::Vertical);
    ASSERT_TRUE(h && v);
    EXPECT_EQ(h->rect, f.sheet.Layout().hScrollRect);
    EXPECT_EQ(v->rect, f.sheet.Layout().vScrollRect);
    EXPECT_EQ(h->minimum, 0);
    EXPECT_EQ(h->maximum, 16);
    EXPECT_EQ(h->page, 7);
    EXPECT_EQ(h->position, 2);
    EXPECT_EQ(v->maximum, 12);
    EXPECT_EQ(v->page, 9);
    EXPECT_EQ(v->position, 1);
    EXPECT_TRUE(h->enabled);
    EXPECT_TRUE(v->enabled);

    // Repainting into a larger area and updating again moves the existing bar to the new layout's
    // rectangle.
    f.Paint({0, 0, 800, 400}); // moved to the new rectangles
    f.sheet.UpdateScrollBars();
    EXPECT_EQ(f.site.FindScrollBar(ScrollBarKind::Horizontal)->rect, f.sheet.Layout().hScrollRect);
}

// A bar is disabled while its whole axis fits and the view sits at 0.
TEST(SheetScrollBars, DisabledWhenEverythingFits) {
    SheetFixture f(3, 2);
    f.Paint({0, 0, 400, 200});
    f.sheet.UpdateScrollBars();
    EXPECT_FALSE(f.site.FindScrollBar(ScrollBarKind::Horizontal)->enabled);
    EXPECT_FALSE(f.site.FindScrollBar(ScrollBarKind::Vertical)->enabled);
    // Scrolled on while everything fits: the bar lets the user come back.
    f.sheet.SetFirstVisible(1, 0);
    f.Paint({0, 0, 400, 200});
    f.sheet.UpdateScrollBars();
    EXPECT_TRUE(f.site.FindScrollBar(ScrollBarKind::Horizontal)->enabled);
}

// The bar is usable exactly when a notification can move the view: with range 0..count,
// line forward and page forward still move one line on when the visible lines equal the count.
TEST(SheetScrollBars, EnabledExactlyWhenANotificationCanMoveTheView) {
    struct Case {
        int32_t nx, ny; // 400 × 200 shows 7 columns and 9 rows
        bool horizontal, vertical;
    };
    const Case cases[] = {{6, 8, false, false}, {7, 9, true, true}, {8, 10, true, true}};
    for (const Case& c : cases) {
        SheetFixture f(c.nx, c.ny);
        f.Paint({0, 0, 400, 200});
        ASSERT_EQ(f.sheet.Scroll().visibleColumns, 7u);
        ASSERT_EQ(f.sheet.Scroll().visibleRows, 9u);
        f.sheet.UpdateScrollBars();
        EXPECT_EQ(f.site.FindScrollBar(ScrollBarKind::Horizontal)->enabled, c.horizontal) << c.nx;
        EXPECT_EQ(f.site.FindScrollBar(ScrollBarKind::Vertical)->enabled, c.vertical) << c.ny;
        EXPECT_EQ(f.sheet.ScrollHorizontal(ScrollCode::LineRight, 0), c.horizontal) << c.nx;
        EXPECT_EQ(f.sheet.ScrollVertical(ScrollCode::PageRight, 0), c.vertical) << c.ny;
    }
}

// A one-axis map creates no vertical bar. If one already exists, it is kept but disabled, its
// maximum is set to 0, and it is moved to the layout's vertical rectangle.
TEST(SheetScrollBars, OneAxisMapHasNoVerticalRange) {
    SheetFixture f(30);
    f.Paint({0, 0, 400, 200});
    f.sheet.UpdateScrollBars();
    EXPECT_TRUE(f.site.HasScrollBar(ScrollBarKind::Horizontal));
    EXPECT_FALSE(f.site.HasScrollBar(ScrollBarKind::Vertical));

    f.site.CreateScrollBar(ScrollBarKind::Vertical, {1, 2, 3, 4}); // left by a two-axis map
    f.sheet.UpdateScrollBars();
    const auto* v = f.site.FindScrollBar(ScrollBarKind::Vertical);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->enabled);
    EXPECT_EQ(v->maximum, 0);
    EXPECT_EQ(v->rect, f.sheet.Layout().vScrollRect);
}

// At 66 pixels wide there is no room for bars, so an update destroys both bars that the earlier
// 400-pixel paint created.
TEST(SheetScrollBars, DestroyedWhenTheAreaIsTooSmall) {
    SheetFixture f(16, 12);
    f.Paint({0, 0, 400, 200});
    f.sheet.UpdateScrollBars();
    ASSERT_TRUE(f.site.HasScrollBar(ScrollBarKind::Vertical));
    f.Paint({0, 0, 66, 200});
    f.sheet.UpdateScrollBars();
    EXPECT_FALSE(f.site.HasScrollBar(ScrollBarKind::Horizontal));
    EXPECT_FALSE(f.site.HasScrollBar(ScrollBarKind::Vertical));
}

// Without a map, no bar is created. Without a window site, updating the bars does nothing harmful
// and a scroll notification still moves the model: LineRight takes the view to column 1.
TEST(SheetScrollBars, NothingWithoutMapOrWindow) {
    SheetFixture f(16, 12);
    f.Paint({0, 0, 400, 200});
    f.sheet.SetMap(nullptr, true);
    f.sheet.UpdateScrollBars();
    EXPECT_FALSE(f.site.HasScrollBar(ScrollBarKind::Horizontal));

    SheetFixture windowless(16, 12);
    windowless.owner.site = nullptr;
    windowless.Paint({0, 0, 400, 200});
    windowless.sheet.UpdateScrollBars();
    windowless.sheet.ScrollHorizontal(ScrollCode::LineRight, 0);
    EXPECT_EQ(windowless.sheet.Scroll().firstVisibleColumn, 1u);
}

// 20 × 20 map in 400 × 200: 7 whole columns and 9 whole rows.
class CursorInView : public ::testing::Test {
protected:
    CursorInView() { f.Paint({0, 0, 400, 200}); }
    // Sets only the view's cursor; nothing scrolls until EnsureCursorVisible is called.
    void Cursor(uint32_t x, uint32_t y) { f.view.cursorX = x, f.view.cursorY = y; }
    const SheetScroll& S() const { return f.sheet.Scroll(); }

    SheetFixture f{20, 20};
};

// The cursor counts as visible when its neighbour on each side is visible too. Cursor column 9
// scrolls to first column 3, whose last visible column is 3 + 7 = 10. A cursor past the grid (50)
// clamps like the last cell, to column 12 (12 + 7 = 19). The second call must return false because
// the first already settled the view.
TEST_F(CursorInView, Table) {
    struct Case {
        const char* name;
        uint32_t cursorX, cursorY;
        uint32_t firstColumn, firstRow;
        bool scrolled;
        uint32_t toColumn, toRow;
    };
    // Before the move the last visible column is first + 7 and the last row first + 9.
    const Case cases[] = {
        {"in view", 3, 3, 0, 0, false, 0, 0},
        {"neighbour at the edge is enough", 6, 8, 0, 0, false, 0, 0},
        {"right", 9, 0, 0, 0, true, 3, 0},
        {"down", 0, 12, 0, 0, true, 0, 4},
        {"left and up", 1, 1, 5, 6, true, 0, 0},
        {"last cell", 19, 19, 0, 0, true, 12, 10},
        {"beyond a shrunk grid", 50, 0, 0, 0, true, 12, 0},
    };
    // Repainting after SetFirstVisible gives the layout visible counts for the new start before
    // the cursor is checked.
    for (const Case& c : cases) {
        f.sheet.SetFirstVisible(c.firstColumn, c.firstRow);
        f.Paint({0, 0, 400, 200});
        Cursor(c.cursorX, c.cursorY);
        EXPECT_EQ(f.sheet.EnsureCursorVisible(), c.scrolled) << c.name;
        EXPECT_EQ(S().firstVisibleColumn, c.toColumn) << c.name;
        EXPECT_EQ(S().firstVisibleRow, c.toRow) << c.name;
        EXPECT_FALSE(f.sheet.EnsureCursorVisible()) << c.name << ": a second call does nothing";
    }
}

// At 100 pixels wide no whole column is visible. No scroll position can show the cursor with its
// neighbours, so the call refuses and column 5 stays.
TEST(CursorInViewNarrow, NeighbourhoodThatCannotFitDoesNotScroll) {
    // A cell area narrower than one cell: the cursor's neighbours stick out on both sides.
    SheetFixture f(20, 20);
    f.sheet.SetFirstVisible(5, 0);
    f.Paint({0, 0, 100, 200});
    ASSERT_EQ(f.sheet.Scroll().visibleColumns, 0u);
    f.view.cursorX = 5;
    EXPECT_FALSE(f.sheet.EnsureCursorVisible());
    EXPECT_EQ(f.sheet.Scroll().firstVisibleColumn, 5u);
}

// On a one-axis map only columns count. Cursor 12 scrolls to first column 6, so column 13 is
// visible at 6 + 7. The stray cursorY of 40 leaves row 0 alone.
TEST(CursorInViewOneAxis, RowsAreIgnored) {
    SheetFixture f(30);
    f.Paint({0, 0, 400, 200});
    f.view.cursorX = 12;
    f.view.cursorY = 40; // unused by a one-axis map
    EXPECT_TRUE(f.sheet.EnsureCursorVisible());
    EXPECT_EQ(f.sheet.Scroll().firstVisibleColumn, 6u);
    EXPECT_EQ(f.sheet.Scroll().firstVisibleRow, 0u);
}

// Cells are 46 × 17 pixels from (59, 24), and the used area's right and bottom edges are
// exclusive. For example, x 104 is still column 0 because column 1 starts at 59 + 46 = 105.
// Likewise 197 = 59 + 3 × 46 and 58 = 24 + 2 × 17 fall outside.
TEST(SheetHitTest, CellsInsideTheUsedAreaOnly) {
    SheetFixture f(3, 2);
    f.Paint({0, 0, 400, 200}); // used cells: (59, 24) - (197, 58)
    struct Case {
        Point p;
        std::optional<GridCell> cell;
    };
    const Case cases[] = {
        {{59, 24}, GridCell{0, 0}},  {{104, 41}, GridCell{0, 1}}, {{105, 41}, GridCell{1, 1}},
        {{196, 57}, GridCell{2, 1}}, {{197, 30}, std::nullopt},   {{100, 58}, std::nullopt},
        {{58, 30}, std::nullopt},    {{100, 23}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.sheet.CellAtPoint(c.p), c.cell) << c.p.x << "," << c.p.y;
}

// With the view scrolled to (2, 3), the top left cell pixel is cell (2, 3). Header hits add the
// first visible index, so one column width in gives column 3 and one row height down gives row 4.
// The corner and points off the header bands give nothing.
TEST(SheetHitTest, ScrolledCellsAndHeaders) {
    SheetFixture f(16, 12);
    f.sheet.SetFirstVisible(2, 3);
    f.Paint({0, 0, 400, 200});
    EXPECT_EQ(f.sheet.CellAtPoint({59, 24}), (GridCell{2, 3}));
    EXPECT_EQ(f.sheet.ColumnAtPoint({59 + 46, 5}), 3u);
    EXPECT_EQ(f.sheet.ColumnAtPoint({59 + 46, 22}), std::nullopt) << "below the header row";
    EXPECT_EQ(f.sheet.RowAtPoint({10, 24 + 17}), 4u);
    EXPECT_EQ(f.sheet.RowAtPoint({10, 10}), std::nullopt) << "the corner";
    EXPECT_EQ(f.sheet.CellAtPoint({10, 30}), std::nullopt) << "a header is not a cell";
}

// Headers stop at the grid: column 3 and row 2 do not exist on a 3 × 2 map. A one-axis map has
// cells in row 0 but no row header.
TEST(SheetHitTest, HeadersBeyondTheGridAndOneAxisRows) {
    SheetFixture f(3, 2);
    f.Paint({0, 0, 400, 200});
    EXPECT_EQ(f.sheet.ColumnAtPoint({59 + 2 * 46, 5}), 2u);
    EXPECT_EQ(f.sheet.ColumnAtPoint({59 + 3 * 46, 5}), std::nullopt);
    EXPECT_EQ(f.sheet.RowAtPoint({10, 24 + 2 * 17}), std::nullopt);

    SheetFixture line(5);
    line.Paint({0, 0, 400, 200});
    EXPECT_EQ(line.sheet.CellAtPoint({59 + 46, 30}), (GridCell{1, 0}));
    EXPECT_EQ(line.sheet.RowAtPoint({10, 30}), std::nullopt);
}

// A paint too small to lay out the grid clears the earlier layout, so hit tests that hit before
// now return nothing.
TEST(SheetHitTest, NothingAfterAPaintThatEndedEarly) {
    SheetFixture f(3, 2);
    f.Paint({0, 0, 400, 200});
    f.Paint({0, 0, 50, 20});
    EXPECT_EQ(f.sheet.CellAtPoint({60, 25}), std::nullopt);
    EXPECT_EQ(f.sheet.ColumnAtPoint({60, 5}), std::nullopt);
}

} // namespace
} // namespace zrk::test
