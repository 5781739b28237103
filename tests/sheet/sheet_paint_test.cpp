// What the sheet draws, on the recording context: corner, headers, markers, cells in their
// colours and fonts, and the mapping bar. Recording metrics: 8.5 pt is 6 px a character and
// 13 px high, 9 pt 6 px and 14 px, 18 pt 12 px and 26 px.
#include "sheet_test_support.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::DrawCall;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDeviceContext;
using platform::Rect;

// The fills of exactly `size` × `size` pixels whose corner lies inside `region`, by corner.
std::map<std::pair<int32_t, int32_t>, Colour> Squares(const RecordingDeviceContext& dc,
                                                      const Rect& region, int32_t size) {
    // Keyed by top-left corner, so two fills of the same size at one corner keep only the later
    // colour; callers compare the whole map, so any extra square of that size in the region also
    // fails.
    std::map<std::pair<int32_t, int32_t>, Colour> found;
    // Only FillSolidRect calls are counted, so frames and text backgrounds drawn by other ops
    // never enter the map.
    for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect))
        if (fill->rect.Width() == size && fill->rect.Height() == size &&
            region.Contains(fill->rect.TopLeft()))
            found[{fill->rect.left, fill->rect.top}] = fill->colour;
    return found;
}

// The first text call drawing `text` at a point inside `region`, or null.
const DrawCall* TextIn(const RecordingDeviceContext& dc, std::u16string_view text,
                       const Rect& region) {
    // Both text ops are searched because the sheet draws most text with ExtTextOut but the centred
    // one-axis units with DrawText; the region test uses the call's start point, not its clip
    // rectangle.
    for (const auto& call : dc.Calls())
        if ((call.op == DrawOp::ExtTextOut || call.op == DrawOp::DrawText) && call.text == text &&
            region.Contains(call.from))
            return &call;
    return nullptr;
}

// The last text call drawing `text` (a pressed header cell draws over the plain one).
const DrawCall* LastText(const RecordingDeviceContext& dc, std::u16string_view text) {
    // The scan never stops early, so the call returned is the last matching one in recording
    // order.
    const DrawCall* last = nullptr;
    for (const auto& call : dc.Calls())
        if ((call.op == DrawOp::ExtTextOut || call.op == DrawOp::DrawText) && call.text == text)
            last = &call;
    return last;
}

// A one-byte break-point table of `n` entries, scale 0..255, in slot `pnumber`.
class HostTable {
public:
    // The scale maximum 255 and the units are set before Describe, so the record it builds for
    // slot pnumber carries them.
    HostTable(ParameterTable& table, int16_t pnumber, int32_t n) : host(n, 0, 1) {
        host.scalemax = 255.0f;
        host.deprecision = 1;
        host.units = u"rev/min";
        // This pointer is what the tests hand to BindAxisTables; its units are what the corner
        // shows for an indexed axis.
        record = &host.Describe(table, pnumber);
    }
    HostMap host;
    CZRKData_Parameter* record = nullptr;
};

TEST(SheetCorner, TwoAxisUnitsAtOppositeCorners) {
    SheetFixture f(16, 12);
    auto dc = f.Paint({0, 0, 400, 200});
    const SheetColours& c = f.sheet.Colours();
    // The corner spans from (1, 1) to the header column's right edge 56 and the header row's
    // bottom 24; the inner frame checked below is this rectangle shrunk by one pixel on each side.
    const Rect corner{1, 1, 56, 24};
    ASSERT_EQ(f.sheet.Layout().cornerRect, corner);
    bool filled = false;
    for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect))
        filled |= fill->rect == corner && fill->colour == c.face;
    EXPECT_TRUE(filled);
    // Frame order matters: the first Draw3dRect is the outer face/darkShadow edge on the corner
    // itself, the second the inner highlight/shadow edge.
    auto frames = dc.CallsOf(DrawOp::Draw3dRect);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0]->rect, corner);
    EXPECT_EQ(frames[0]->colour, c.face);
    EXPECT_EQ(frames[0]->colour2, c.darkShadow);
    EXPECT_EQ(frames[1]->rect, (Rect{2, 2, 55, 23}));
    EXPECT_EQ(frames[1]->colour, c.highlight);
    EXPECT_EQ(frames[1]->colour2, c.shadow);

    const DrawCall* rpm = dc.FindText(u"rpm"); // axis 1 is horizontal
    ASSERT_NE(rpm, nullptr);
    // "rpm" is 3 × 6 = 18 px in the header font, right-aligned one pixel inside the inner frame's
    // right edge 55: x = 55 − 18 − 1 = 36, at the top y = 1.
    EXPECT_EQ(rpm->from, (Point{55 - 18 - 1, 1}));
    EXPECT_EQ(rpm->textColour, c.darkShadow);
    EXPECT_EQ(rpm->backColour, c.face);
    EXPECT_EQ(rpm->font, CZRKSpreadSheet::kHeaderFont);
    const DrawCall* percent = dc.FindText(u"%");
    ASSERT_NE(percent, nullptr);
    // The vertical axis's units sit at the bottom left: x = 3 and, with 13 px text, y = 23 − 13 +
    // 1 = 11, so the text ends on the inner frame's bottom.
    EXPECT_EQ(percent->from, (Point{3, 23 - 13 + 1}));
}

TEST(SheetCorner, IndexedAxisShowsItsTableUnits) {
    SheetFixture f(16, 12);
    HostTable horizontal(f.table, 6, 16);
    // Only the horizontal axis gets a table; the vertical slot is null.
    BindAxisTables(f.sheet, nullptr, horizontal.record);
    // This first paint expects the table's units in place of the axis's own "rpm", so the
    // horizontal axis is indexed here as the fixture leaves it.
    auto indexed = f.Paint({0, 0, 400, 200});
    EXPECT_NE(indexed.FindText(u"rev/min"), nullptr);
    EXPECT_EQ(indexed.FindText(u"rpm"), nullptr);
    // Switching the axis to nominal brings back the axis's own units even though the table stays
    // bound.
    f.view.horizontalIndexed = 0;
    auto nominal = f.Paint({0, 0, 400, 200});
    EXPECT_NE(nominal.FindText(u"rpm"), nullptr);
}

TEST(SheetCorner, OneAxisUnitsCentred) {
    // A fixture built with one count is a one-axis map; its single units string lives in axis slot
    // 0.
    SheetFixture f(10);
    f.host.axisUnits[0] = u"kPa";
    auto dc = f.Paint({0, 0, 400, 200});
    const DrawCall* units = dc.FindText(u"kPa");
    ASSERT_NE(units, nullptr);
    // Unlike the two-axis corner, drawn with ExtTextOut at computed points, the one-axis units use
    // DrawText centred in the whole corner rectangle.
    EXPECT_EQ(units->op, DrawOp::DrawText);
    EXPECT_EQ(units->rect, f.sheet.Layout().cornerRect);
    using namespace platform::DrawTextFormat;
    EXPECT_EQ(units->options, Center | VCenter | SingleLine);
}

TEST(SheetHeaders, NominalValuesWithTheAxisDecimals) {
    SheetFixture f(16, 12);
    // Nominal headers are minimum + index × step: column 3 is 500 + 3 × 250 = 1250, column 0 is
    // 500.
    f.view.horizontalIndexed = 0;
    f.host.axisScaleMin[1] = 500.0f;
    f.host.axisScaleRes[1] = 250.0f;
    f.host.axisScaleMin[0] = 0.5f;
    f.host.axisScaleRes[0] = 0.25f;
    f.host.axisPrecision[0] = 2;
    f.view.cursorX = 9; // keep the pressed cells away from the columns looked at
    f.view.cursorY = 9;
    auto dc = f.Paint({0, 0, 400, 200});
    const DrawCall* column3 = dc.FindText(u"1250");
    ASSERT_NE(column3, nullptr);
    // "1250" is 4 × 6 = 24 px; column 3 starts at 59 + 3 × 46 = 197, so x = 197 + (46 − 24) / 2 =
    // 208, and y = 1 + (20 − 13) / 2 = 4 in the 20 px header row.
    EXPECT_EQ(column3->from, (Point{59 + 3 * 46 + (46 - 24) / 2, 1 + (20 - 13) / 2}));
    // The clip starts two pixels inside the column at 199 and ends at 244, where the separator
    // after column 3 is drawn.
    EXPECT_EQ(column3->rect, (Rect{59 + 3 * 46 + 2, 2, 59 + 4 * 46 + 1, 21}));
    EXPECT_EQ(column3->options, platform::TextOut::Clipped);
    EXPECT_EQ(column3->textColour, f.sheet.Colours().darkShadow);
    EXPECT_NE(dc.FindText(u"500"), nullptr);
    const DrawCall* row2 = dc.FindText(u"1.00"); // 0.5 + 2 × 0.25
    ASSERT_NE(row2, nullptr);
    // Row headers centre in the 55 px header column: x = (55 − 24) / 2 = 15, y = 24 + 2 × 17 + (17
    // − 13) / 2 = 60; axisPrecision[0] = 2 supplies the two decimals.
    EXPECT_EQ(row2->from, (Point{(55 - 24) / 2, 24 + 2 * 17 + (17 - 13) / 2}));
    EXPECT_EQ(row2->rect, (Rect{1, 24 + 2 * 17 + 2, 55, 24 + 3 * 17 + 1}));
}

TEST(SheetHeaders, IndexedValuesComeFromTheTablesInTheirFormat) {
    SheetFixture f(16, 12);
    HostTable vertical(f.table, 5, 12);
    HostTable horizontal(f.table, 6, 16);
    BindAxisTables(f.sheet, vertical.record, horizontal.record);
    // Table cell 3 holds raw 100; with deprecision 1 the header shows one decimal, "100.0",
    // whatever the axis precision is.
    horizontal.host.SetCell(3, 100);
    vertical.host.SetCell(2, 7);
    // deformat 2 makes the vertical table show its raw 7 as plain "7".
    vertical.host.deformat = 2; // raw decimal
    f.view.verticalIndexed = 1;
    auto dc = f.Paint({0, 0, 400, 200});
    EXPECT_NE(dc.FindText(u"100.0"), nullptr) << "table decimals, not the axis's";
    EXPECT_NE(dc.FindText(u"7"), nullptr);
    // The header text functions return the same strings the paint drew, so the checks after this
    // need no repaint.
    EXPECT_EQ(f.sheet.ColumnHeaderText(3), u"100.0");
    EXPECT_EQ(f.sheet.RowHeaderText(2), u"7");

    f.view.verticalIndexed = 0; // nominal: display minimum 0, step 1, no decimals
    EXPECT_EQ(f.sheet.RowHeaderText(2), u"2");
    // Rebinding with a null horizontal table while that axis stays indexed makes the column header
    // fall back to the bare index 3.
    BindAxisTables(f.sheet, vertical.record, nullptr);
    EXPECT_EQ(f.sheet.ColumnHeaderText(3), u"3") << "indexed but without a table";
}

TEST(SheetHeaders, OneAxisMapHasNoRowText) {
    SheetFixture f(10);
    auto dc = f.Paint({0, 0, 400, 200});
    const Rect& rows = f.sheet.Layout().rowHeaderRect;
    for (const auto& call : dc.Calls()) {
        // Only ExtTextOut calls are checked; none may start inside the header column of a one-axis
        // map.
        if (call.op == DrawOp::ExtTextOut) {
            EXPECT_FALSE(rows.Contains(call.from)) << "text in the header column";
        }
    }
    // A one-axis map's row header text is empty rather than a number.
    EXPECT_EQ(f.sheet.RowHeaderText(0), u"");
}

TEST(SheetHeaders, SeparatorLinesOnePixelPastEachColumn) {
    SheetFixture f(3, 2);
    auto dc = f.Paint({0, 0, 400, 200});
    std::vector<std::pair<Point, Point>> lines;
    for (const DrawCall* line : dc.CallsOf(DrawOp::LineTo))
        if (line->pen.colour == f.sheet.Colours().highlight)
            lines.push_back({line->from, line->to});
    // h and v are the header row and header column for 3 × 2 cells; each gets a highlight edge on
    // its left, drawn upward from bottom − 1, and along its top.
    const Rect h{59, 1, 388, 21};
    const Rect v{0, 24, 55, 188};
    // Column separators fall at 59 + k × 46 + 1 for k = 1, 2, 3 (106, 152, 198), one past each
    // column including the last; row separators at 24 + k × 17 + 1, giving 42 and 59.
    std::vector<std::pair<Point, Point>> expected = {
        {{h.left, h.bottom - 1}, {h.left, h.top}},
        {{h.left, h.top}, {h.right, h.top}},
        {{106, h.top}, {106, h.bottom}},
        {{152, h.top}, {152, h.bottom}},
        {{198, h.top}, {198, h.bottom}},
        {{v.left, v.bottom - 1}, {v.left, v.top}},
        {{v.left, v.top}, {v.right, v.top}},
        {{v.left, 42}, {v.right, 42}},
        {{v.left, 59}, {v.right, 59}},
    };
    // Whole-vector equality, so an extra highlight line, a missing one or a changed drawing order
    // all fail.
    EXPECT_EQ(lines, expected);
}

TEST(SheetHeaders, CurrentColumnAndRowArePressed) {
    struct Case {
        uint16_t ssMode;
        bool pressed;
    };
    // ssMode 0, 0x10 and 0x20 press the cursor's column and row headers; 0x01 and 0x02 leave them
    // plain.
    for (Case c : {Case{0, true}, Case{0x10, true}, Case{0x20, true}, Case{0x01, false},
                   Case{0x02, false}}) {
        SheetFixture f(16, 12);
        f.owner.ssMode = c.ssMode;
        f.view.cursorX = 2;
        f.view.cursorY = 2;
        auto dc = f.Paint({0, 0, 400, 200});
        const SheetColours& colours = f.sheet.Colours();
        // A pressed cell fills the same inset rectangle its text clips to: column 2 runs from 59 +
        // 2 × 46 + 2 = 153 to 198, row 2 from 60 to 76.
        const Rect column{59 + 2 * 46 + 2, 2, 59 + 3 * 46 + 1, 21};
        const Rect row{1, 24 + 2 * 17 + 2, 55, 24 + 3 * 17 + 1};
        bool columnFilled = false;
        bool rowFilled = false;
        for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect)) {
            columnFilled |= fill->rect == column && fill->colour == colours.shadow;
            rowFilled |= fill->rect == row && fill->colour == colours.shadow;
        }
        EXPECT_EQ(columnFilled, c.pressed) << c.ssMode;
        EXPECT_EQ(rowFilled, c.pressed) << c.ssMode;
        // Column 2 and row 2 both read "2" with the default nominal headers; a pressed cell swaps
        // to highlight text on a shadow background.
        const DrawCall* text = LastText(dc, u"2");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->textColour, c.pressed ? colours.highlight : colours.darkShadow);
        EXPECT_EQ(text->backColour, c.pressed ? colours.shadow : colours.face);
    }
}

TEST(SheetHeaders, CursorOutsideTheViewPressesNothing) {
    SheetFixture f(16, 12);
    f.view.cursorX = 40; // beyond the grid
    f.view.cursorY = 11; // below the visible rows
    auto dc = f.Paint({0, 0, 400, 200});
    // Any shadow fill with its corner in either header would mean a header cell was pressed for
    // the off-view cursor.
    for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect))
        EXPECT_FALSE(fill->colour == f.sheet.Colours().shadow &&
                     (f.sheet.Layout().columnHeaderRect.Contains(fill->rect.TopLeft()) ||
                      f.sheet.Layout().rowHeaderRect.Contains(fill->rect.TopLeft())));
}

// Expected markers for one displayLines value: which line carries a 4 px square, and which marker
// colour slot it uses.
struct MarkerCase {
    uint8_t displayLines;
    std::map<uint32_t, size_t> slotByColumn; // columns not listed carry no marker
};

// Gives gtest a readable name for the parameter in failure messages.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "displayLines " << int(c.displayLines);
}

class LineMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(LineMarkers, ColumnViewMarksTheHeaderRow) {
    SheetFixture f(16, 12);
    // rowColumnView 1 is the column view: markers go above the columns in the header row and none
    // go in the header column.
    f.view.rowColumnView = 1;
    f.view.displayLines = GetParam().displayLines;
    f.view.cursorX = 5;
    // 800 px covers 59 + 16 × 46 = 795, so every column's marker can be drawn.
    auto dc = f.Paint({0, 0, 800, 400}); // every column visible
    std::map<std::pair<int32_t, int32_t>, Colour> expected;
    for (auto [column, slot] : GetParam().slotByColumn)
        expected[{59 + 3 + int32_t(column) * 46, 1 + 2}] = f.sheet.Colours().markers[slot];
    EXPECT_EQ(Squares(dc, f.sheet.Layout().columnHeaderRect, 4), expected);
    EXPECT_TRUE(Squares(dc, f.sheet.Layout().rowHeaderRect, 4).empty());
}

TEST_P(LineMarkers, RowViewMarksTheHeaderColumn) {
    // Swapping the counts gives 16 rows, so the row view has the same 16 markable lines as the
    // column test.
    SheetFixture f(12, 16);
    f.view.rowColumnView = 0;
    f.view.displayLines = GetParam().displayLines;
    f.view.cursorY = 5;
    // 24 + 16 × 17 = 296 px fits within the 400 px height.
    auto dc = f.Paint({0, 0, 800, 400}); // all 16 rows visible
    std::map<std::pair<int32_t, int32_t>, Colour> expected;
    for (auto [row, slot] : GetParam().slotByColumn)
        expected[{3, 24 + 3 + int32_t(row) * 17}] = f.sheet.Colours().markers[slot];
    EXPECT_EQ(Squares(dc, f.sheet.Layout().rowHeaderRect, 4), expected);
    EXPECT_TRUE(Squares(dc, f.sheet.Layout().columnHeaderRect, 4).empty());
}

std::map<uint32_t, size_t> AllOthers(size_t cursorSlot, size_t otherSlot) {
    std::map<uint32_t, size_t> slots;
    for (uint32_t i = 0; i < 16; ++i)
        slots[i] = i == 5 ? cursorSlot : otherSlot;
    return slots;
}

INSTANTIATE_TEST_SUITE_P(Sheet, LineMarkers,
                         ::testing::Values(MarkerCase{0, {{5, 0}}},
                                           MarkerCase{1, {{4, 1}, {5, 3}, {6, 5}}},
                                           MarkerCase{2, {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}}},
                                           MarkerCase{3, AllOthers(0, 6)}),
                         [](const auto& info) {
                             // The name comes from displayLines, so each case's name is unique.
                             return "DisplayLines" + std::to_string(info.param.displayLines);
                         });

TEST(SheetHeaders, MarkersOnlyInTheNormalTwoAxisView) {
    struct Case {
        const char* name;
        uint16_t ssMode;
        uint16_t mappingMode;
        bool oneAxis;
    };
    for (Case c : {Case{"ss mode", 0x10, 0, false}, Case{"mapping", 0, 1, false},
                   Case{"one axis", 0, 0, true}}) {
        // Passing 0 as the second count gives the one-axis case here.
        SheetFixture f(16, c.oneAxis ? 0 : 12);
        f.view.rowColumnView = 1;
        f.owner.ssMode = c.ssMode;
        f.view.mappingMode = c.mappingMode;
        auto dc = f.Paint({0, 0, 800, 400});
        // Each case alone (ssMode 0x10, mappingMode 1, or a single axis) is enough to leave the
        // header row without 4 px markers.
        EXPECT_TRUE(Squares(dc, f.sheet.Layout().columnHeaderRect, 4).empty()) << c.name;
    }
}

TEST(SheetHeaders, ChangedBreakPointsMarkedRed) {
    SheetFixture f(16, 12);
    HostTable vertical(f.table, 5, 12);
    HostTable horizontal(f.table, 6, 16);
    BindAxisTables(f.sheet, vertical.record, horizontal.record);
    // Horizontal entry 2 and vertical entry 1 carry exactly 0x10 and should each get a 3 px red
    // square.
    horizontal.host.SetFlags(2, 0x10);
    horizontal.host.SetFlags(4, 0x11); // not exactly 0x10
    vertical.host.SetFlags(1, 0x10);
    auto dc = f.Paint({0, 0, 400, 200});
    const Colour red(0x0000FF);
    using Corner = std::pair<int32_t, int32_t>;
    // Each square's corner is 5 px left of and above the break point's far corner: column 2 ends
    // at 59 + 3 × 46 = 197, giving (192, 13); row 1 ends at 24 + 2 × 17 = 58, giving (50, 53).
    EXPECT_EQ(Squares(dc, f.sheet.Layout().columnHeaderRect, 3),
              (std::map<Corner, Colour>{{{59 + 3 * 46 - 5, 1 + 17 - 5}, red}}));
    EXPECT_EQ(Squares(dc, f.sheet.Layout().rowHeaderRect, 3),
              (std::map<Corner, Colour>{{{55 - 5, 24 + 2 * 17 - 5}, red}}));

    // ssMode 0x20 hides the change marks in the header row.
    f.owner.ssMode = 0x20;
    auto restricted = f.Paint({0, 0, 400, 200});
    EXPECT_TRUE(Squares(restricted, f.sheet.Layout().columnHeaderRect, 3).empty());
}

TEST(SheetCells, TextCentredOpaqueAndClippedInTheCellFont) {
    SheetFixture f(16, 12);
    // Cursor, second cursor and selection all on cell (9, 5) keep them off cell (0, 0), which must
    // show plain cell colours.
    f.view.cursorX = f.view.cursor2X = f.view.selX1 = f.view.selX2 = 9;
    f.view.cursorY = f.view.cursor2Y = f.view.selY1 = f.view.selY2 = 5;
    auto dc = f.Paint({0, 0, 400, 200});
    const DrawCall* cell = f.CellCall(dc, 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, u"0.00");
    // "0.00" is 4 × 6 = 24 px in the 14 px cell font: x = 59 + (46 − 24) / 2 = 70, y = 24 + (17 −
    // 14) / 2 = 25.
    EXPECT_EQ(cell->from, (Point{59 + (46 - 24) / 2, 24 + (17 - 14) / 2}));
    // Unlike header text, a cell clips to its full rectangle with no inset, and Opaque fills it
    // with the back colour.
    EXPECT_EQ(cell->rect, (Rect{59, 24, 105, 41}));
    EXPECT_EQ(cell->options, platform::TextOut::Opaque | platform::TextOut::Clipped);
    EXPECT_EQ(cell->font, CZRKSpreadSheet::kCellFont);
    EXPECT_EQ(cell->backColour, f.sheet.Colours().cellBack);
    EXPECT_EQ(cell->textColour, f.sheet.Colours().cellText);
    // The bottom row is partly visible: its rectangle stops at the used area.
    const DrawCall* bottom = f.CellCall(dc, 0, 9);
    ASSERT_NE(bottom, nullptr);
    // Row 9 starts at 24 + 9 × 17 = 177, and its full bottom 194 would pass the used area, so the
    // rectangle is cut short.
    EXPECT_EQ(bottom->rect.bottom, f.sheet.Layout().usedCellRect.bottom);
    EXPECT_LT(bottom->rect.Height(), 17);
}

TEST(SheetCells, FontAndTextByFormat) {
    struct Case {
        uint8_t sheetFormat;
        uint8_t bigMap;
        std::u16string text;
        platform::Font font;
    };
    // Raw 128 in each format: scaled "50.20", raw decimal "128", hexadecimal "80", binary
    // "10000000"; only the binary text switches to the small cell font, or to the big-map font
    // when bigMap is set.
    const Case cases[] = {
        {0, 0, u"50.20", CZRKSpreadSheet::kCellFont},
        {1, 0, u"128", CZRKSpreadSheet::kCellFont},
        {2, 0, u"80", CZRKSpreadSheet::kCellFont},
        {3, 0, u"10000000", CZRKSpreadSheet::kSmallCellFont},
        {3, 1, u"10000000", CZRKSpreadSheet::kBigMapFont},
    };
    for (const Case& c : cases) {
        SheetFixture f(4, 3, 1); // raw 128 of 0..255 over 0..100 is 50.196: "50.20"
        f.host.SetCell(f.host.Index(1, 1), 128);
        f.view.sheetFormat = c.sheetFormat;
        f.view.bigMap = c.bigMap;
        auto dc = f.Paint({0, 0, 1200, 400});
        const DrawCall* cell = f.CellCall(dc, 1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text) << int(c.sheetFormat);
        EXPECT_EQ(cell->font, c.font) << int(c.sheetFormat);
        const DrawCall* header = dc.FindText(u"rpm");
        ASSERT_NE(header, nullptr);
        // The header font follows bigMap alone, not the cell format.
        EXPECT_EQ(header->font,
                  c.bigMap ? CZRKSpreadSheet::kBigMapFont : CZRKSpreadSheet::kHeaderFont);
    }
}

TEST(SheetCells, FailureTextIsShown) {
    SheetFixture f(4, 3);
    // With scalepoints null, cell (2, 2) shows the failure text "10th" in place of a scaled value.
    f.map->scalepoints = nullptr;
    auto dc = f.Paint({0, 0, 400, 200});
    ASSERT_NE(f.CellCall(dc, 2, 2), nullptr);
    EXPECT_EQ(f.CellCall(dc, 2, 2)->text, u"10th");
}

// 16 × 12 map, cursor (3, 4), second cursor (3, 4), selection columns 1..5 and rows 2..6.
class CellColours : public ::testing::Test {
protected:
    // The constructor only sets the view; each test adds flags, zones or modes before it paints.
    CellColours() {
        f.view.cursorX = f.view.cursor2X = 3;
        f.view.cursorY = f.view.cursor2Y = 4;
        f.view.selX1 = 1, f.view.selX2 = 5, f.view.selY1 = 2, f.view.selY2 = 6;
    }
    std::pair<Colour, Colour> ColoursOf(const RecordingDeviceContext& dc, uint32_t x, uint32_t y) {
        // EXPECT_NE does not abort, so a missing cell is recorded as a failure and default colours
        // are returned, which also fail the caller's comparison while the test goes on.
        const DrawCall* cell = f.CellCall(dc, x, y);
        EXPECT_NE(cell, nullptr) << x << "," << y;
        if (!cell)
            return {};
        return {cell->backColour, cell->textColour};
    }
    std::pair<Colour, Colour> Pair(Colour back, Colour text) { return {back, text}; }

    SheetFixture f{16, 12};
    // c is bound from f, which works only because f is declared above it: members are constructed
    // in declaration order.
    const SheetColours& c = f.sheet.Colours();
};

TEST_F(CellColours, PaintAppliesTheRuleToEachCell) {
    f.host.SetFlags(f.host.Index(2, 3), 0x01);        // selected and tagged
    f.host.SetFlags(f.host.Index(8, 8), 0x01 | 0x02); // tagged and interpolated
    f.host.SetFlags(f.host.Index(9, 8), 0x04 | 0x08); // log hit wins
    f.host.SetFlags(f.host.Index(3, 4), 0x04);        // under the cursor
    auto dc = f.Paint({0, 0, 800, 400});
    // Cell (0, 0) has no flags and lies outside the selection and the cursor's row, so it keeps
    // the plain colours.
    EXPECT_EQ(ColoursOf(dc, 0, 0), Pair(c.cellBack, c.cellText));
    EXPECT_EQ(ColoursOf(dc, 0, 4), Pair(c.lineBack, c.lineText)) << "row view: the cursor's row";
    EXPECT_EQ(ColoursOf(dc, 1, 2), Pair(c.selBack, c.selText));
    // Cell (2, 3) is both selected and tagged; the tag's fixed colours win over the selection's.
    EXPECT_EQ(ColoursOf(dc, 2, 3), Pair(Colour(0x7F007F), Colour(0xFFFFFF)));
    EXPECT_EQ(ColoursOf(dc, 8, 8), Pair(Colour(0xFF00FF), Colour(0)));
    EXPECT_EQ(ColoursOf(dc, 9, 8), Pair(Colour(0x00FFFF), Colour(0)));
    // The cursor's colours win over the 0x04 flag set on its cell.
    EXPECT_EQ(ColoursOf(dc, 3, 4), Pair(c.cursorBack, c.cursorText));

    // In the column view the highlighted line becomes the cursor's column 3, and row 4 goes back
    // to plain.
    f.view.rowColumnView = 1;
    auto columns = f.Paint({0, 0, 800, 400});
    EXPECT_EQ(ColoursOf(columns, 3, 0), Pair(c.lineBack, c.lineText)) << "column view";
    EXPECT_EQ(ColoursOf(columns, 0, 4), Pair(c.cellBack, c.cellText));
}

TEST_F(CellColours, ZonesAndTheSsModeCursor) {
    CSSMapZone& zone = f.owner.zones.Add();
    // Zone sites (2, 3) to (4, 5) lie inside the selection (columns 1 to 5, rows 2 to 6) and
    // include the cursor at (3, 4).
    zone.x1site = 2, zone.y1site = 3, zone.x2site = 4, zone.y2site = 5;
    zone.SetBackground(Colour(0x204060));
    zone.SetForeground(Colour(0xF0F0F0));
    auto dc = f.Paint({0, 0, 800, 400});
    const auto zoned = Pair(Colour(0x204060), Colour(0xF0F0F0));
    EXPECT_EQ(ColoursOf(dc, 2, 3), zoned) << "over the selection";
    EXPECT_EQ(ColoursOf(dc, 4, 5), zoned);
    EXPECT_EQ(ColoursOf(dc, 3, 4), zoned) << "over the cursor";
    // (5, 5) is outside the zone but inside the selection.
    EXPECT_EQ(ColoursOf(dc, 5, 5), Pair(c.selBack, c.selText));

    // With ssMode 0x10 the cursor is drawn with a highlight background and darkShadow text, and it
    // wins over the zone; the other zone cells keep the zone colours.
    f.owner.ssMode = 0x10;
    auto kept = f.Paint({0, 0, 800, 400});
    EXPECT_EQ(ColoursOf(kept, 3, 4), Pair(c.highlight, c.darkShadow));
    EXPECT_EQ(ColoursOf(kept, 2, 3), zoned);
}

TEST_F(CellColours, NewZoneIsRedOnBlackAtCellZero) {
    // A zone added without setting its sites covers only cell (0, 0), in its default colours; cell
    // (1, 0) stays plain.
    f.owner.zones.Add();
    auto dc = f.Paint({0, 0, 800, 400});
    EXPECT_EQ(ColoursOf(dc, 0, 0), Pair(Colour(0x0000FF), Colour(0)));
    EXPECT_EQ(ColoursOf(dc, 1, 0), Pair(c.cellBack, c.cellText));
}

TEST_F(CellColours, MappingDropsSelectionLineAndCursor) {
    f.host.SetFlags(f.host.Index(2, 3), 0x01);
    f.view.mappingMode = 1;
    f.owner.zones.Add();
    auto dc = f.Paint({0, 0, 800, 400});
    // Live point at (0, 0) without site parameters: the shading covers cell (0, 0) only
    // with weight 1 (its neighbours have weight 0 and are white).
    EXPECT_EQ(ColoursOf(dc, 0, 0), Pair(Colour(0xFF0000), Colour(0xFFFFFF)));
    EXPECT_EQ(ColoursOf(dc, 1, 1), Pair(Colour(0xFFFFFF), Colour(0)));
    // While mapping, the cursor (3, 4) and the cursor's row (0, 4) are plain, yet the tag on (2,
    // 3) still shows.
    EXPECT_EQ(ColoursOf(dc, 3, 4), Pair(c.cellBack, c.cellText));
    EXPECT_EQ(ColoursOf(dc, 0, 4), Pair(c.cellBack, c.cellText));
    EXPECT_EQ(ColoursOf(dc, 2, 3), Pair(Colour(0xFF00FF), Colour(0)));
    // The zone's red survives as a stripe at the shaded cell's left edge.
    const Rect cell = f.CellRect(0, 0);
    bool stripe = false;
    // The stripe is the left 4 px of cell (0, 0) at full height, in the new zone's default colour.
    for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect))
        stripe |= fill->rect == Rect{cell.left, cell.top, cell.left + 4, cell.bottom} &&
                  fill->colour == Colour(0x0000FF);
    EXPECT_TRUE(stripe);
}

TEST(SheetCellsOneAxis, NoZonesAndTheCursorFollowsTheSsMode) {
    // Each ssMode gets a fresh fixture, so no setting carries over from one case to the next.
    for (uint16_t ssMode : {0, 0x10, 0x20}) {
        SheetFixture f(8);
        // In a two-axis map this zone would colour cell (0, 0); here it must leave the colour
        // alone.
        f.owner.zones.Add();
        f.owner.ssMode = ssMode;
        f.view.cursorX = 0;
        f.view.cursorY = 3; // unused
        f.view.selY1 = f.view.selY2 = 7;
        auto dc = f.Paint({0, 0, 400, 200});
        const DrawCall* cell = f.CellCall(dc, 0, 0);
        ASSERT_NE(cell, nullptr);
        // Only ssMode 0x20 hides the cursor in the one-axis sheet; the cell then shows the
        // selection colour.
        bool cursor = ssMode != 0x20;
        EXPECT_EQ(cell->backColour,
                  cursor ? f.sheet.Colours().cursorBack : f.sheet.Colours().selBack)
            << ssMode;
    }
}

class MappingBar : public ::testing::Test {
protected:
    // The horizontal axis is nominal, 500 to 6500 in steps of 500 over 13 columns, and the
    // horizontal and vertical site roles are bound to host scalars.
    MappingBar() {
        f.view.mappingMode = 1;
        f.host.axisScaleMin[1] = 500.0f;
        f.host.axisScaleMax[1] = 6500.0f;
        f.host.axisScaleRes[1] = 500.0f;
        f.view.horizontalIndexed = 0;
        horizontal.host.title = u"Engine speed";
        horizontal.host.precision = 0;
        // (3250 − 500) / 500 = 5.5, between the break points 3000 and 3500 at columns 5 and 6.
        horizontal.Set(3250.0f); // position 5.5 of 13 columns
        live.host.title = u"Torque";
        live.host.units = u"Nm";
        BindRole(f.sheet, &BoundRoles::horizontalSite, horizontal.record);
        BindRole(f.sheet, &BoundRoles::verticalSite, vertical.record);
    }

    SheetFixture f{13, 12};
    // The scalars are built from f.table, so they must stay declared after f.
    HostScalar vertical{f.table, 1, 0.0f, 100.0f};
    HostScalar horizontal{f.table, 2, 0.0f, 8000.0f};
    HostScalar live{f.table, 3, 0.0f, 100.0f};
};

TEST_F(MappingBar, GroupsForBothSitesAndTheLiveValue) {
    // Both live roles get the same record, so a single live value is shown.
    BindLiveValues(f.sheet, live.record, live.record);
    auto dc = f.Paint({0, 0, 1000, 300});
    ASSERT_TRUE(f.painted);
    const Rect& bar = f.sheet.Layout().mappingBarRect;
    // The bar spans the paint width across the top and is 20 px high.
    EXPECT_EQ(bar, (Rect{0, 0, 1000, 20}));
    // The name "Engine speed" (72 px) is cut to fit the 40 px its box leaves clear.
    for (std::u16string text : {u"X", u"Y", u"Z", u"site", u"Engin\u2026", u"3250", u"5.5", u"3000",
                                u"3500", u"Torque", u"Nm"}) {
        // Every one of these texts must lie inside the bar and be drawn in the cell font.
        const DrawCall* call = TextIn(dc, text, bar);
        ASSERT_NE(call, nullptr) << std::string(text.begin(), text.end());
        EXPECT_EQ(call->font, CZRKSpreadSheet::kCellFont);
    }
    // A "+" appears only when the two live values are distinct parameters.
    EXPECT_EQ(dc.FindText(u"+"), nullptr) << "the pair is one host parameter";
    // Box row: 15 + 46 + 40 + 40 + 30 + 32 + 40 = 243 per site group, 15 + 46 + 40 + 30 = 131
    // for the live group, two gaps of 6: 629 pixels centred in 1000.
    const DrawCall* x = dc.FindText(u"X");
    // (1000 − 629) / 2 = 185, so the first 15 px box starts at 185 and X clips one pixel inside
    // it, from 186 to 199.
    int32_t left = (1000 - 629) / 2;
    EXPECT_EQ(x->rect, (Rect{left + 1, 3, left + 14, 17}));
    bool gap = false;
    // The first group ends at 185 + 243 = 428; the 6 px gap after it is a shadow fill from y 2 to
    // 18.
    for (const DrawCall* fill : dc.CallsOf(DrawOp::FillSolidRect))
        gap |= fill->rect == Rect{left + 243, 2, left + 249, 18} &&
               fill->colour == f.sheet.Colours().shadow;
    EXPECT_TRUE(gap);
}

// Texts keep two pixels clear of their boxes' frames: a value too wide for that loses decimals,
// rounded, and anything else too wide is cut and marked with an ellipsis.
TEST_F(MappingBar, TextsKeepClearOfTheFramesAndLongOnesAreShortened) {
    vertical.host.title = u"Load at inlet"; // no longer than the fixture's own title: same buffer
    live.host.precision = 3;
    live.Set(43.1f); // "43.100" is 36 px, the value box leaves 34
    BindLiveValues(f.sheet, live.record, live.record);
    auto dc = f.Paint({0, 0, 1000, 300});
    const Rect& bar = f.sheet.Layout().mappingBarRect;
    // Dropping one decimal gives "43.10", 30 px, which fits in 34.
    EXPECT_NE(TextIn(dc, u"43.10", bar), nullptr) << "two decimals fit";
    // "Load at inlet" is 13 × 6 = 78 px; the shortened text ends at the word and keeps no trailing
    // space before the ellipsis.
    EXPECT_NE(TextIn(dc, u"Load\u2026", bar), nullptr) << "cut before the space";
    size_t texts = 0;
    for (const DrawCall* call : dc.CallsOf(DrawOp::ExtTextOut)) {
        if (!bar.Contains(call->from))
            continue;
        ++texts;
        // The clip is the inside of the box's frame.
        const int32_t width =
            platform::RecordingDeviceContext::TextExtent(call->font, call->text).width;
        // Each text in the bar must start at least 2 px inside its clip and end at least 2 px
        // before the clip's right edge, measured with the recording context's own extents.
        EXPECT_GE(call->from.x, call->rect.left + 2)
            << std::string(call->text.begin(), call->text.end());
        EXPECT_LE(call->from.x + width, call->rect.right - 2)
            << std::string(call->text.begin(), call->text.end());
    }
    EXPECT_EQ(texts, 18u) << "two site groups of seven, the live group of four";

    // A site position past 99.9 drops its decimal in the 32 px box.
    SheetFixture wide(150, 2);
    HostScalar site(wide.table, 2, 0.0f, 8000.0f);
    wide.view.mappingMode = 1;
    wide.host.axisScaleMin[1] = 0.0f; // a display range of 0 .. nx: the site is a column index
    wide.host.axisScaleMax[1] = 150.0f;
    wide.view.horizontalIndexed = 0;
    site.host.precision = 1;
    // 123.4 in the range 0 to 150 gives position 123.4; "123.4" is 30 px, more than the 28 px the
    // 32 px box leaves clear, so the decimal is dropped and the value rounded to "123".
    site.Set(123.4f);
    BindRole(wide.sheet, &BoundRoles::horizontalSite, site.record);
    auto wideDc = wide.Paint({0, 0, 1000, 300});
    const Rect& wideBar = wide.sheet.Layout().mappingBarRect;
    EXPECT_NE(TextIn(wideDc, u"123.4", wideBar), nullptr) << "the site's value fits its box";
    EXPECT_NE(TextIn(wideDc, u"123", wideBar), nullptr) << "the position";
}

TEST_F(MappingBar, SecondLiveValueWhenItIsAnotherParameter) {
    HostScalar second(f.table, 4, 0.0f, 100.0f);
    // A different address makes the second live value count as another parameter.
    second.host.address = 0x5000;
    BindLiveValues(f.sheet, live.record, second.record);
    auto dc = f.Paint({0, 0, 1000, 300});
    EXPECT_NE(dc.FindText(u"+"), nullptr);
    second.host.address = live.host.address; // same address, page and sector
    auto same = f.Paint({0, 0, 1000, 300});
    EXPECT_EQ(same.FindText(u"+"), nullptr);
}

TEST_F(MappingBar, OneAxisMapHasNoVerticalGroupAndBigMapDoubles) {
    // A one-axis fixture with mappingMode 3 and bigMap set.
    SheetFixture line(10);
    line.view.mappingMode = 3;
    line.view.bigMap = 1;
    auto dc = line.Paint({0, 0, 1000, 300});
    // bigMap doubles the bar's height from 20 to 40 px.
    EXPECT_EQ(line.sheet.Layout().mappingBarRect, (Rect{0, 0, 1000, 40}));
    EXPECT_NE(dc.FindText(u"X"), nullptr);
    // A one-axis map has no vertical site group, so no "Y" is drawn.
    EXPECT_EQ(dc.FindText(u"Y"), nullptr);
    const DrawCall* position = dc.FindText(u"0.0");
    ASSERT_NE(position, nullptr) << "without a site the position is 0";
    // The position text uses the big-map font as well.
    EXPECT_EQ(position->font, CZRKSpreadSheet::kBigMapFont);
}

TEST_F(MappingBar, NotDrawnWhenNotMapping) {
    // With mapping off, no "site" text is drawn and the bar's rectangle is empty.
    f.view.mappingMode = 0;
    auto dc = f.Paint({0, 0, 1000, 300});
    EXPECT_EQ(dc.FindText(u"site"), nullptr);
    EXPECT_TRUE(f.sheet.Layout().mappingBarRect.IsEmpty());
}

} // namespace
} // namespace zrk::test
