// Metrics, regions, visible counts and the used cell area of the spreadsheet's paint.
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zrk::test {
namespace {

using platform::Rect;

// BigMap doubles every size field but keeps the scroll bar thicknesses and header gaps. The
// absolute Normal values pinned at the end (46, 17, 55, 20, 20) are the numbers the layout tests
// below compute their rectangles from.
TEST(SheetMetrics, BigMapDoublesAllButScrollBarsAndGaps) {
    SheetMetrics n = SheetMetrics::Normal();
    SheetMetrics b = SheetMetrics::BigMap();
    EXPECT_EQ(n.cellWidth * 2, b.cellWidth);
    EXPECT_EQ(n.cellHeight * 2, b.cellHeight);
    EXPECT_EQ(n.mappingBarHeight * 2, b.mappingBarHeight);
    EXPECT_EQ(n.columnHeaderHeight * 2, b.columnHeaderHeight);
    EXPECT_EQ(n.rowHeaderWidth * 2, b.rowHeaderWidth);
    EXPECT_EQ(n.barLabelWidth * 2, b.barLabelWidth);
    EXPECT_EQ(n.barNameWidth * 2, b.barNameWidth);
    EXPECT_EQ(n.barPositionWidth * 2, b.barPositionWidth);
    EXPECT_EQ(n.barValueWidth * 2, b.barValueWidth);
    EXPECT_EQ(n.barWordWidth * 2, b.barWordWidth);
    EXPECT_EQ(n.barGapWidth * 2, b.barGapWidth);
    for (const SheetMetrics& m : {n, b}) {
        EXPECT_EQ(m.hScrollHeight, 12);
        EXPECT_EQ(m.vScrollWidth, 12);
        EXPECT_EQ(m.headerGapY, 2);
        EXPECT_EQ(m.headerGapX, 3);
    }
    EXPECT_EQ(n.cellWidth, 46);
    EXPECT_EQ(n.cellHeight, 17);
    EXPECT_EQ(n.rowHeaderWidth, 55);
    EXPECT_EQ(n.columnHeaderHeight, 20);
    EXPECT_EQ(n.mappingBarHeight, 20);
}

// One row of the layout table: the flags and area to paint with, the region rectangles expected,
// and the whole cells that should fit.
struct LayoutCase {
    const char* name;
    bool bigMap;
    uint16_t mappingMode;
    Rect area;
    // The nested braces fill SheetLayout's fields in declaration order, and the fields this table
    // does not compare are value-initialised to empty rectangles.
    SheetLayout expected; // sheetArea and usedCellRect are checked elsewhere
    uint32_t visibleColumns;
    uint32_t visibleRows;
};

// Google Test calls this overload when it prints a parameter, so a failing case is reported by its
// name rather than as raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Paints a 16-column, 12-row grid into the case's area with its BigMap flag and mapping mode, then
// compares each region and both visible counts.
TEST_P(SheetLayoutTable, RegionsAndVisibleCounts) {
    const LayoutCase& c = GetParam();
    SheetFixture f(16, 12);
    f.view.bigMap = c.bigMap;
    f.view.mappingMode = c.mappingMode;
    f.Paint(c.area);
    // The regions are only defined after a drawn paint, so the comparisons stop here if nothing
    // was painted.
    ASSERT_TRUE(f.painted);
    const SheetLayout& l = f.sheet.Layout();
    EXPECT_EQ(l.sheetArea, c.area);
    EXPECT_EQ(l.mappingBarRect, c.expected.mappingBarRect);
    EXPECT_EQ(l.columnHeaderRect, c.expected.columnHeaderRect);
    EXPECT_EQ(l.rowHeaderRect, c.expected.rowHeaderRect);
    EXPECT_EQ(l.hScrollRect, c.expected.hScrollRect);
    EXPECT_EQ(l.vScrollRect, c.expected.vScrollRect);
    EXPECT_EQ(l.cornerRect, c.expected.cornerRect);
    EXPECT_EQ(l.cellAreaRect, c.expected.cellAreaRect);
    EXPECT_EQ(f.sheet.Scroll().visibleColumns, c.visibleColumns);
    EXPECT_EQ(f.sheet.Scroll().visibleRows, c.visibleRows);
}

// Modes 2 and 4 give the mapping bar a height of 20 (40 in BigMap), and mode 0 leaves it zero
// pixels high. Everything below the bar then moves down by that height. The offset case also moves
// every region by the area's origin (10, 30). Example: its row header spans 10 to 65, which is 10
// + 55. Visible counts take whole cells only, so 328 / 46 = 7.13 gives 7.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetLayoutTable,
                         ::testing::Values(LayoutCase{"Normal",
                                                      false,
                                                      0,
                                                      {0, 0, 400, 200},
                                                      {{},
                                                       {0, 0, 400, 0},
                                                       {59, 1, 388, 21},
                                                       {0, 24, 55, 188},
                                                       {1, 1, 56, 24},
                                                       {59, 24, 387, 187},
                                                       {},
                                                       {58, 188, 388, 200},
                                                       {388, 25, 400, 188}},
                                                      7,  // 328 / 46
                                                      9}, // 163 / 17
                                           LayoutCase{"NormalMappingOffset",
                                                      false,
                                                      2,
                                                      {10, 30, 410, 230},
                                                      {{},
                                                       {10, 30, 410, 50},
                                                       {69, 51, 398, 71},
                                                       {10, 74, 65, 218},
                                                       {11, 51, 66, 74},
                                                       {69, 74, 397, 217},
                                                       {},
                                                       {68, 218, 398, 230},
                                                       {398, 75, 410, 218}},
                                                      7,  // 328 / 46
                                                      8}, // 143 / 17
                                           LayoutCase{"BigMap",
                                                      true,
                                                      0,
                                                      {0, 0, 800, 400},
                                                      {{},
                                                       {0, 0, 800, 0},
                                                       {114, 1, 788, 41},
                                                       {0, 44, 110, 388},
                                                       {1, 1, 111, 44},
                                                       {114, 44, 787, 387},
                                                       {},
                                                       {113, 388, 788, 400},
                                                       {788, 45, 800, 388}},
                                                      7,   // 673 / 92
                                                      10}, // 343 / 34
                                           LayoutCase{"BigMapMapping",
                                                      true,
                                                      4,
                                                      {0, 0, 800, 400},
                                                      {{},
                                                       {0, 0, 800, 40},
                                                       {114, 41, 788, 81},
                                                       {0, 84, 110, 388},
                                                       {1, 41, 111, 84},
                                                       {114, 84, 787, 387},
                                                       {},
                                                       {113, 388, 788, 400},
                                                       {788, 85, 800, 388}},
                                                      7,
                                                      8}), // 303 / 34
                         [](const auto& info) { return std::string(info.param.name); });

// Each minimum is tested exactly, then one pixel narrower and one pixel shorter. For Normal, 55 +
// 12 = 67 and 20 + 12 = 32; for BigMap, 110 + 12 = 122 and 40 + 12 = 52.
TEST(SheetLayout, NarrowestDrawableArea) {
    struct Case {
        bool bigMap;
        Rect area;
        bool drawn;
    };
    // Width: row header + vertical bar (67, BigMap 122); height: column header + horizontal
    // bar (32, BigMap 52).
    const Case cases[] = {
        {false, {0, 0, 67, 32}, true},  {false, {0, 0, 66, 32}, false},
        {false, {0, 0, 67, 31}, false}, {true, {0, 0, 122, 52}, true},
        {true, {0, 0, 121, 52}, false}, {true, {0, 0, 122, 51}, false},
    };
    for (const Case& c : cases) {
        SheetFixture f(16, 12);
        f.view.bigMap = c.bigMap;
        auto dc = f.Paint(c.area);
        // The areas start at 0, 0, so right and bottom are the width and height that name the
        // failing case.
        EXPECT_EQ(f.painted, c.drawn) << c.area.right << " x " << c.area.bottom;
        // Either way the area is filled with the sheet's area colour first.
        ASSERT_FALSE(dc.CallsOf(platform::DrawOp::FillSolidRect).empty());
        // The first fill must cover exactly the painted area, whether or not the rest of the sheet
        // is drawn.
        EXPECT_EQ(dc.CallsOf(platform::DrawOp::FillSolidRect)[0]->rect, c.area);
        EXPECT_EQ(dc.CallsOf(platform::DrawOp::FillSolidRect)[0]->colour, f.sheet.Colours().shadow);
        if (!c.drawn) {
            // An undrawn sheet writes no text at all, not even headings.
            EXPECT_TRUE(dc.Texts().empty());
        }
    }
}

// A zero-width area (left and right both 10) skips even the background fill. Without a map, the
// background is still filled once, but no layout is built.
TEST(SheetLayout, EmptyAreaOrMissingMapDrawsNothing) {
    SheetFixture f(4, 3);
    auto empty = f.Paint({10, 10, 10, 50});
    EXPECT_FALSE(f.painted);
    EXPECT_EQ(empty.Count(platform::DrawOp::FillSolidRect), 0u);
    EXPECT_TRUE(empty.Texts().empty());

    f.sheet.SetMap(nullptr, true);
    auto unbound = f.Paint({0, 0, 400, 200});
    EXPECT_FALSE(f.painted);
    EXPECT_EQ(unbound.Count(platform::DrawOp::FillSolidRect), 1u);
    EXPECT_TRUE(f.sheet.Layout().cellAreaRect.IsEmpty());
}

// The third column, index 2, starts at 59 + 2 * 46 = 151 and is cut off after 8 pixels. It is
// still drawn and counted by lastVisibleColumn, while visibleColumns counts only the two whole
// cells. Column 3 gets no draw call.
TEST(SheetLayout, PartlyVisibleCellIsDrawnButNotCounted) {
    // Area 172 wide: cell area 59..159, 100 pixels, two whole 46-pixel cells.
    SheetFixture f(16, 12);
    auto dc = f.Paint({0, 0, 172, 200});
    ASSERT_TRUE(f.painted);
    EXPECT_EQ(f.sheet.Layout().cellAreaRect.Width(), 100);
    EXPECT_EQ(f.sheet.Scroll().visibleColumns, 2u);
    EXPECT_EQ(f.sheet.Scroll().lastVisibleColumn, 2u);
    const auto* partial = f.CellCall(dc, 2, 0);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->rect, (Rect{151, 24, 159, 41})); // clipped at the used area's right
    EXPECT_EQ(f.CellCall(dc, 3, 0), nullptr);
}

// An 800 by 400 area has room for more than 5 columns and 3 rows, so the last visible indices stop
// at count - 1 rather than at the area's capacity.
TEST(SheetLayout, LastVisibleIndexStopsAtTheGrid) {
    SheetFixture f(5, 3);
    f.Paint({0, 0, 800, 400});
    EXPECT_EQ(f.sheet.Scroll().lastVisibleColumn, 4u);
    EXPECT_EQ(f.sheet.Scroll().lastVisibleRow, 2u);
}

// The used rectangle is the part of the cell area that holds grid cells. A small grid ends after 3
// * 46 by 2 * 17 pixels, and a grid larger than the area fills all of it.
TEST(SheetLayout, UsedCellRectCoversOnlyTheGrid) {
    SheetFixture small(3, 2);
    small.Paint({0, 0, 400, 200});
    EXPECT_EQ(small.sheet.Layout().usedCellRect, (Rect{59, 24, 59 + 3 * 46, 24 + 2 * 17}));

    SheetFixture large(16, 12);
    large.Paint({0, 0, 400, 200});
    EXPECT_EQ(large.sheet.Layout().usedCellRect, large.sheet.Layout().cellAreaRect);

    SheetFixture scrolled(16, 12);
    // Scrolled to column 14 and row 10, only columns 14 and 15 and rows 10 and 11 remain, so the
    // used area is 2 by 2 cells.
    scrolled.sheet.SetFirstVisible(14, 10);
    scrolled.Paint({0, 0, 400, 200});
    EXPECT_EQ(scrolled.sheet.Layout().usedCellRect, (Rect{59, 24, 59 + 2 * 46, 24 + 2 * 17}));

    // The one-argument fixture yields a single 17-pixel row that runs to the cell area's right
    // edge.
    SheetFixture oneAxis(20);
    oneAxis.Paint({0, 0, 400, 200});
    EXPECT_EQ(oneAxis.sheet.Layout().usedCellRect, (Rect{59, 24, 387, 41}));
}

// A cell widens to the widest formatted text plus 10 pixels, but it is never narrower than the
// default 46 or shorter than 17. None of these texts is taller than 17 pixels, so the height never
// changes. For example, 9 characters * 6 = 54, plus 10, gives 64.
TEST(SheetLayout, WidestTextWidensAndHeightensCells) {
    struct Case {
        const char* name;
        uint8_t sheetFormat;
        float scaleMax;
        uint16_t width;
        uint16_t height;
    };
    // Recording metrics: 9 pt is 6 px a character and 14 px high, 8 pt 6 px and 13 px.
    const Case cases[] = {
        {"fits", 0, 100.0f, 46, 17},           // "100.00" is 36 px
        {"wide scaled", 0, 100000.0f, 64, 17}, // "100000.00" is 54 px + 10
        {"raw decimal", 1, 100.0f, 46, 17},    // "999999" (two bytes) is 36 px
        {"binary", 3, 100.0f, 106, 17},        // 16 digits of 6 px + 10, in 8 pt
    };
    for (const Case& c : cases) {
        SheetFixture f(16, 12);
        f.host.scalemax = c.scaleMax;
        f.view.sheetFormat = c.sheetFormat;
        f.Paint({0, 0, 800, 400});
        // The streamed name identifies which format or scale failed.
        EXPECT_EQ(f.sheet.Metrics().cellWidth, c.width) << c.name;
        EXPECT_EQ(f.sheet.Metrics().cellHeight, c.height) << c.name;
    }
    // An 18-point BigMap text of 26 px would need more than 34 px only with a taller font;
    // with very wide values the BigMap cells widen from their doubled width.
    SheetFixture big(16, 12);
    big.view.bigMap = 1;
    big.host.scalemax = 1e7f; // "10000000.00": 11 characters of 12 px
    big.Paint({0, 0, 800, 400});
    // Eleven 12-pixel characters make 132 pixels, plus 10. The height stays at the doubled 34.
    EXPECT_EQ(big.sheet.Metrics().cellWidth, 132 + 10);
    EXPECT_EQ(big.sheet.Metrics().cellHeight, 34);
}

// With deprecision null, the same scale that widened cells to 64 in the "wide scaled" case leaves
// the width at the default.
TEST(SheetLayout, WidestTextRuleSkippedWithoutFormatEntries) {
    SheetFixture f(16, 12);
    f.host.scalemax = 100000.0f;
    f.map->deprecision = nullptr;
    f.Paint({0, 0, 800, 400});
    EXPECT_EQ(f.sheet.Metrics().cellWidth, 46);
}

// Metrics are rebuilt from Normal or BigMap at each paint, so a widened or doubled value never
// carries over into the next paint.
TEST(SheetLayout, MetricsResetAtEveryPaint) {
    SheetFixture f(16, 12);
    f.view.bigMap = 1;
    f.Paint({0, 0, 800, 400});
    EXPECT_EQ(f.sheet.Metrics().cellWidth, 92);
    f.view.bigMap = 0;
    f.Paint({0, 0, 800, 400});
    EXPECT_EQ(f.sheet.Metrics(), SheetMetrics::Normal());
}

// A zero or negative column count still paints the frame, but the sheet treats it as no columns:
// no used area and no cell at (0, 0).
TEST(SheetLayout, GarbageCountsDrawNoCellsAndReadNothing) {
    for (int32_t count : {0, -5}) {
        SheetFixture f(4, 3);
        f.host.axisPoints[1] = count; // the column count the host reports
        auto dc = f.Paint({0, 0, 400, 200});
        EXPECT_TRUE(f.painted) << count;
        EXPECT_EQ(f.sheet.ColumnCount(), 0u);
        EXPECT_TRUE(f.sheet.Layout().usedCellRect.IsEmpty());
        EXPECT_EQ(f.CellCall(dc, 0, 0), nullptr);
    }
    SheetFixture rows(4, 3);
    // A negative row count likewise leaves no used area and draws no cell.
    rows.host.axisPoints[0] = -1;
    auto dc = rows.Paint({0, 0, 400, 200});
    EXPECT_TRUE(rows.sheet.Layout().usedCellRect.IsEmpty());
    EXPECT_EQ(rows.CellCall(dc, 0, 0), nullptr);
}

// The fixture holds 4 columns by 3 rows, which the host displays as 12 cells, but it stores only
// 6. Cells are indexed column by column: (1, 2) is 1 * 3 + 2 = 5, the last stored cell, and (2, 0)
// is 6. Index 6 shows a text that is not a formatted value.
TEST(SheetLayout, DisplayCountsBeyondTheStoredCellsReadNothingOutside) {
    SheetFixture f(4, 3);
    f.host.ncells = 6; // the host stores fewer cells than its display counts name
    f.view.cursorX = 9;
    auto dc = f.Paint({0, 0, 400, 200});
    ASSERT_NE(f.CellCall(dc, 1, 2), nullptr);
    EXPECT_EQ(f.CellCall(dc, 1, 2)->text, u"0.00"); // index 5
    ASSERT_NE(f.CellCall(dc, 2, 0), nullptr);
    EXPECT_EQ(f.CellCall(dc, 2, 0)->text, u"3rd"); // index 6: not a stored cell
}

TEST(SheetLayout, MissingCountLeavesTheSheetUndrawn) {
    SheetFixture f(4, 3);
    // Clearing the row axis removes the row count, and without it the sheet is not painted at all.
    f.sheet.SetRowAxis({});
    auto dc = f.Paint({0, 0, 400, 200});
    EXPECT_FALSE(f.painted);
    EXPECT_TRUE(dc.Texts().empty());
}

// The first visible cell (10, 8) lies past the shrunk 4 by 3 grid. The frame is painted, but
// nothing falls inside the used area.
TEST(SheetLayout, ScrollPositionBeyondAShrunkGridDrawsNoCells) {
    SheetFixture f(16, 12);
    f.sheet.SetFirstVisible(10, 8);
    f.host.axisPoints[1] = 4; // the host shrank the map
    f.host.axisPoints[0] = 3;
    auto dc = f.Paint({0, 0, 400, 200});
    EXPECT_TRUE(f.painted);
    EXPECT_TRUE(f.sheet.Layout().usedCellRect.IsEmpty());
    // Cell texts are the draws made with an opaque ExtTextOut, so finding none of these shows that
    // no cell was drawn.
    for (const auto& call : dc.Calls())
        EXPECT_FALSE(call.op == platform::DrawOp::ExtTextOut &&
                     (call.options & platform::TextOut::Opaque))
            << "a cell was drawn";
}

} // namespace
} // namespace zrk::test
