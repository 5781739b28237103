// The title strip's labels, the hover values, the line-axis value, the current cell's point
// and the drags a hover update carries on.
#include "graph_fakes.h"
#include "graph_printers.h"
#include "graph_rig.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::DrawCall;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDeviceContext;
using platform::Rect;

// The strip's texts, left to right (only ExtTextOut calls whose clip lies in the strip).
std::vector<DrawCall> StripTexts(const RecordingDeviceContext& dc) {
    std::vector<DrawCall> texts;
    for (const auto* call : dc.CallsOf(DrawOp::ExtTextOut))
        if (call->rect.top == 2 && call->rect.bottom == 16)
            texts.push_back(*call);
    return texts;
}

std::vector<std::u16string> StripTextStrings(const RecordingDeviceContext& dc) {
    std::vector<std::u16string> texts;
    for (const auto& call : StripTexts(dc))
        texts.push_back(call.text);
    return texts;
}

// A scalar parameter describing an axis input or the output value.
struct LabelParameter {
    // The record's title, units and precision point at this object's own members, so the object
    // must stay in place while the graph holds the record; a copy's record would still point at
    // the original.
    LabelParameter(std::u16string titleText, std::u16string unitsText, uint16_t decimals)
        : titleString(std::move(titleText)), unitsString(std::move(unitsText)),
          precisionValue(decimals) {
        record.title = titleString.c_str();
        record.units = unitsString.c_str();
        record.precision = &precisionValue;
    }
    std::u16string titleString;
    std::u16string unitsString;
    uint16_t precisionValue;
    CZRKData_Parameter record;
};

// With nothing bound through the bind helpers, the strip shows the texts checked here.
TEST(TitleStripTest, ThreeLabelsWithMarkersIn2D) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto texts = StripTexts(dc);
    ASSERT_EQ(texts.size(), 3u);
    // Thirds of 1280: 426 px; texts 19 px in, clipped to the next third.
    EXPECT_EQ(texts[0].text, u"Torque demand");
    // 1280 / 3 truncates to 426. Each text starts 19 px into its third (at 19, 445 and 871) and is
    // clipped at the next boundary; the last is clipped at 3 × 426 = 1278.
    EXPECT_EQ(texts[0].from, (Point{19, 1}));
    EXPECT_EQ(texts[0].rect, (Rect{19, 2, 426, 16}));
    EXPECT_EQ(texts[1].text, u"Speed");
    EXPECT_EQ(texts[1].rect, (Rect{445, 2, 852, 16}));
    EXPECT_EQ(texts[2].text, u"Load");
    EXPECT_EQ(texts[2].rect, (Rect{871, 2, 1278, 16}));
    EXPECT_EQ(texts[0].options, platform::TextOut::Clipped);
    EXPECT_EQ(texts[0].font.tenthsOfPoint, 80);
    EXPECT_EQ(texts[0].textColour, platform::GetSysColour(platform::SystemColour::DarkShadow3D));
    EXPECT_EQ(texts[0].backColour, platform::GetSysColour(platform::SystemColour::ButtonFace));

    const auto polygons = CallsOf(dc, DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 3u);
    // Each label has a small marker polygon in the 19 px before its text, starting 4 px into its
    // third (at 4, 430 and 856), drawn with pen and brush in 0xFF0000.
    EXPECT_EQ(polygons[0].points, (std::vector<Point>{{4, 13}, {9, 3}, {14, 13}}));
    EXPECT_EQ(polygons[1].points, (std::vector<Point>{{430, 3}, {440, 8}, {430, 13}}));
    EXPECT_EQ(polygons[2].points, (std::vector<Point>{{856, 11}, {866, 5}, {864, 13}}));
    EXPECT_EQ(polygons[0].brush.colour, Colour(0xFF0000));
    EXPECT_EQ(polygons[0].pen.colour, Colour(0xFF0000));
}

TEST(TitleStripTest, OneAxisMapHasTwoLabels) {
    GraphRig rig(16, 0);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // Only the output label and the Load label remain; Speed, the middle one in 2D, is dropped.
    EXPECT_EQ(StripTextStrings(dc), (std::vector<std::u16string>{u"Torque demand", u"Load"}));
}

TEST(TitleStripTest, ColumnViewSwapsTheAxisLabels) {
    GraphRig rig(16, 12);
    rig.view.rowColumnView = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // Column view shows Load second and Speed third, the reverse of the row view.
    EXPECT_EQ(StripTextStrings(dc),
              (std::vector<std::u16string>{u"Torque demand", u"Load", u"Speed"}));
}

// A bound label prints as "title - units" while its value is unknown, and as "title - value
// units", using the parameter's precision, once the value is known.
TEST(TitleStripTest, UnitsWithoutAValueWhileTheMouseIsOutsideIn2D) {
    GraphRig rig(16, 12);
    LabelParameter output(u"Torque", u"Nm", 1);
    LabelParameter speed(u"Engine speed", u"rpm", 1);
    LabelParameter load(u"Load", u"%", 0);
    BindLiveValues(rig.graph, &output.record, nullptr);
    BindSites(rig.graph, &load.record, &speed.record);
    RecordingDeviceContext dc;
    // The load label already has a value, 0 with no decimals, before the mouse enters.
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(StripTextStrings(dc),
              (std::vector<std::u16string>{u"Torque - Nm", u"Engine speed - rpm", u"Load - 0 %"}));
    // Inside the plot: the depth and along values under the mouse (half way, top edge).
    EXPECT_TRUE(rig.graph.UpdateHoverValues(660, 28));
    dc.Clear();
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(StripTextStrings(dc),
              (std::vector<std::u16string>{u"Torque - 255.0 Nm", u"Engine speed - 7.5 rpm",
                                           u"Load - 0 %"}));
}

// One mode word, and the output label text the strip should show with it.
struct ModeWordCase {
    uint16_t ssMode;
    std::u16string depthText;
};

void PrintTo(const ModeWordCase& c, std::ostream* os) {
    *os << "ssMode " << c.ssMode;
}

class StripValueModeTest : public ::testing::TestWithParam<ModeWordCase> {};

TEST_P(StripValueModeTest, ValuesFollowTheModeWord) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    rig.view.graph3D = 1; // values of the current cell after each 3D paint
    LabelParameter output(u"Torque", u"Nm", 1);
    // Precision 1 makes the current cell's 102 print as 102.0.
    BindLiveValues(rig.graph, &output.record, nullptr);
    rig.ssMode = GetParam().ssMode;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    ASSERT_FALSE(StripTexts(dc).empty());
    EXPECT_EQ(StripTexts(dc)[0].text, GetParam().depthText);
}

// Among these words only 0x01 drops the value; 0x22 keeps it, although its parts, 0x02 and 0x20,
// each dropped markers in the line tests. Names show the word in decimal, so 0x22 becomes
// ssMode_34.
INSTANTIATE_TEST_SUITE_P(ModeWords, StripValueModeTest,
                         ::testing::Values(ModeWordCase{0x00, u"Torque - 102.0 Nm"},
                                           ModeWordCase{0x01, u"Torque - Nm"},
                                           ModeWordCase{0x10, u"Torque - 102.0 Nm"},
                                           ModeWordCase{0x22, u"Torque - 102.0 Nm"}),
                         [](const auto& info) {
                             return "ssMode_" + std::to_string(info.param.ssMode);
                         });

TEST(TitleStripTest, IndexedAxisIsDescribedByItsTablesAxisEntry) {
    GraphRig rig(16, 12);
    std::unique_ptr<HostMap> holder;
    // The table holds sixteen zero break-points in slot 5, because only its axis entries matter
    // here.
    auto& table = rig.MakeTable(5, std::vector<uint16_t>(16, 0), holder);
    const std::u16string title = u"Engine speed (table)";
    const std::u16string units = u"1/min";
    const uint16_t precision = 0;
    ASSERT_GE(table.axistitle.size(), 2u);
    // Entry 1 describes axis 1, the columns. The title, units and precision are locals that must
    // outlive both draws.
    table.axistitle[1] = title.c_str();
    table.axisunits[1] = units.c_str();
    table.axisprecision[1] = &precision;
    BindAxisTables(rig.graph, nullptr, &table);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(StripTexts(dc).at(1).text, u"Engine speed (table) - 1/min");
    // Not shown as indexed: the axis's own title.
    rig.view.horizontalIndexed = 0;
    dc.Clear();
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(StripTexts(dc).at(1).text, u"Speed");
}

// --- Hover -----------------------------------------------------------------------------------

class HoverTest : public ::testing::Test {
protected:
    // Painting once in the fixture sets the plot rectangle that hover positions are mapped
    // against. Before any paint there is no rectangle, and UpdateHoverValues returns false.
    HoverTest() : rig(16, 12) {
        rig.FillAll(102.0f);
        rig.graph.Draw(dc, kArea);
    }
    GraphRig rig;
    RecordingDeviceContext dc;
};

TEST(HoverBeforePaintTest, NoPlotNoRepaint) {
    GraphRig rig(16, 12);
    EXPECT_FALSE(rig.graph.UpdateHoverValues(600, 200));
    EXPECT_FALSE(rig.graph.IsCursorInside());
}

TEST_F(HoverTest, InsideThePlotIn2D) {
    EXPECT_TRUE(rig.graph.UpdateHoverValues(660, 28));
    EXPECT_TRUE(rig.graph.IsCursorInside());
    EXPECT_EQ(rig.site.CurrentPointerShape(), platform::PointerShape::Cross);
    // In 2D the along value is 15 × (x − 55)/1210, and the depth is measured downward from the top
    // edge.
    EXPECT_EQ(rig.graph.DepthValue().valid, 1);
    EXPECT_FLOAT_EQ(rig.graph.DepthValue().value, 255.0f);
    EXPECT_EQ(rig.graph.AlongValue().valid, 1);
    EXPECT_FLOAT_EQ(rig.graph.AlongValue().value, 7.5f);
    EXPECT_EQ(rig.graph.NearestIndex(), 8u); // 7.5 rounds up

    EXPECT_TRUE(rig.graph.UpdateHoverValues(297, 201)); // pos 3.0 exactly
    EXPECT_EQ(rig.graph.NearestIndex(), 3u);
    // x 297 lies at 242/1210 = 0.2 of the width, exactly 3.0 along; y 201 is 173 px below the top,
    // so depth = 255 × (1 − 173/347) ≈ 127.87.
    EXPECT_NEAR(rig.graph.DepthValue().value, 255.0f * (1.0f - 173.0f / 347.0f), 1e-3);
}

TEST_F(HoverTest, LeavingThePlotRepaintsOnce) {
    ASSERT_TRUE(rig.graph.UpdateHoverValues(660, 100));
    // Leaving the plot returns true once, so the caller repaints to clear the values; staying
    // outside returns false.
    EXPECT_TRUE(rig.graph.UpdateHoverValues(10, 100));
    EXPECT_FALSE(rig.graph.IsCursorInside());
    EXPECT_EQ(rig.graph.DepthValue().valid, 0);
    EXPECT_EQ(rig.graph.AlongValue().valid, 0);
    EXPECT_FALSE(rig.graph.UpdateHoverValues(10, 110));
    // The plot's right and bottom edges are outside.
    EXPECT_FALSE(rig.graph.UpdateHoverValues(kPlot.right, 100));
    EXPECT_FALSE(rig.graph.UpdateHoverValues(600, kPlot.bottom));
}

TEST_F(HoverTest, TableValuesAreInterpolated) {
    std::unique_ptr<HostMap> holder;
    std::vector<uint16_t> breakPoints;
    for (uint16_t i = 0; i < 16; ++i)
        breakPoints.push_back(uint16_t(1000 + 200 * i));
    auto& table = rig.MakeTable(5, breakPoints, holder);
    BindAxisTables(rig.graph, nullptr, &table);
    // Raising the pending flag makes Bind take fresh limits from the table just bound.
    rig.limitsPending = 1;
    rig.Bind(); // horizontal limits from the table's scale: 0..65535
    ASSERT_TRUE(rig.graph.UpdateHoverValues(236, 100));
    // f = 181/1210, pos = 15 f = 2.2438: between 1400 and 1600.
    const float pos = 15.0f * (181.0f / 1210.0f);
    // Between table entries 2 and 3 the value is interpolated linearly: 1400 + 200 × 0.2438 ≈
    // 1448.8. The nearest index rounds 2.24 down to 2.
    EXPECT_NEAR(rig.graph.AlongValue().value, 1400.0f + 200.0f * (pos - 2.0f), 1e-2);
    EXPECT_EQ(rig.graph.NearestIndex(), 2u);
}

TEST_F(HoverTest, ThreeDShowsTheCurrentCellOnEveryMove) {
    rig.view.graph3D = 1;
    rig.view.cursorX = 6;
    rig.SetValue(6, 0, 51.0f);
    // In 3D the mouse position plays no part: the values come from the cursor cell, column 6 of
    // row 0.
    EXPECT_TRUE(rig.graph.UpdateHoverValues(5, 5)); // no point test: outside is fine
    EXPECT_FLOAT_EQ(rig.graph.AlongValue().value, 6.0f);
    EXPECT_FLOAT_EQ(rig.graph.DepthValue().value, 51.0f);
    // With no point test in 3D, the nearest index stays 0 and the pointer stays an arrow.
    EXPECT_EQ(rig.graph.NearestIndex(), 0u);
    EXPECT_EQ(rig.site.CurrentPointerShape(), platform::PointerShape::Arrow);
    // A cursor outside the map has no value.
    rig.view.cursorX = 40;
    EXPECT_TRUE(rig.graph.UpdateHoverValues(5, 5));
    // Column 40 lies beyond the 16 columns, so the depth becomes invalid.
    EXPECT_EQ(rig.graph.DepthValue().valid, 0);
}

TEST_F(HoverTest, LineAxisValue) {
    rig.view.cursorY = 6;
    rig.graph.ComputeLineAxisValue();
    // 0 + (11 - 0) × 6 / 12.
    EXPECT_EQ(rig.graph.LineAxisValue().valid, 1);
    EXPECT_FLOAT_EQ(rig.graph.LineAxisValue().value, 5.5f);

    std::unique_ptr<HostMap> holder;
    std::vector<uint16_t> breakPoints(12);
    for (uint16_t i = 0; i < 12; ++i)
        breakPoints[i] = uint16_t(10 * i + 5);
    auto& table = rig.MakeTable(5, breakPoints, holder);
    BindAxisTables(rig.graph, &table, nullptr);
    rig.view.verticalIndexed = 1;
    rig.graph.ComputeLineAxisValue();
    // With the axis shown as indexed, the value is the table's entry at cursor row 6: 10 × 6 + 5 =
    // 65.
    EXPECT_FLOAT_EQ(rig.graph.LineAxisValue().value, 65.0f);
    rig.view.cursorY = 12; // beyond the table
    rig.graph.ComputeLineAxisValue();
    // Row 12 is one past the last of the table's 12 entries.
    EXPECT_EQ(rig.graph.LineAxisValue().valid, 0);
}

TEST(LineAxisValueTest, NoneForAOneAxisMap) {
    GraphRig rig(16, 0);
    rig.graph.ComputeLineAxisValue();
    // A one-axis map has no line axis, so the value stays invalid.
    EXPECT_EQ(rig.graph.LineAxisValue().valid, 0);
}

TEST_F(HoverTest, CurrentCellPointIsWhereTheLinesDrawIt) {
    rig.view.cursorX = 6;
    rig.view.cursorY = 3;
    Point point{-1, -1};
    ASSERT_TRUE(rig.graph.GetCurrentCellPoint(point));
    // x = 55 + 6 × 1210 / 15 (16 visible points), y = trunc(375 - 0.4 × 347).
    EXPECT_EQ(point, (Point{539, 236}));

    // The depth viewing limits place the value: 102 / 400 of the height.
    rig.graph.CurrentLimits().depthMaximum = 400.0f;
    ASSERT_TRUE(rig.graph.GetCurrentCellPoint(point));
    // 102/400 × 347 = 88.49, and trunc(375 − 88.49) = 286.
    EXPECT_EQ(point, (Point{539, 286}));
    // A value above the limits is held at the plot's top edge.
    rig.graph.CurrentLimits().depthMaximum = 50.0f;
    ASSERT_TRUE(rig.graph.GetCurrentCellPoint(point));
    EXPECT_EQ(point, (Point{539, kPlot.top}));

    // No depth range, or 3D: no point.
    point = {-1, -1};
    rig.graph.CurrentLimits().depthMaximum = 0.0f;
    // A maximum of 0 equals the depth minimum, leaving no range to scale by.
    EXPECT_FALSE(rig.graph.GetCurrentCellPoint(point));
    rig.graph.CurrentLimits().depthMaximum = 255.0f;
    rig.view.graph3D = 1;
    EXPECT_FALSE(rig.graph.GetCurrentCellPoint(point));
    // A failing call leaves the point unchanged.
    EXPECT_EQ(point, (Point{-1, -1}));
}

// --- Drags -----------------------------------------------------------------------------------

struct CountingSheet : GraphSheetLink {
    void ShowCurrentCell() override { ++shown; }
    void SaveUndo() override {}
    int shown = 0;
};

TEST_F(HoverTest, RightDragSelectsAlongTheCurrentLine) {
    CountingSheet sheet;
    rig.graph.SetSheetLink(&sheet);
    ASSERT_TRUE(rig.graph.UpdateHoverValues(660, 100)); // nearest 8
    // Starting the right drag puts both cursors and the anchor on the nearest hovered point, 8.
    rig.graph.BeginDrag(GraphDrag::Right);
    EXPECT_EQ(rig.view.cursorX, 8u);
    EXPECT_EQ(rig.view.cursor2X, 8u);
    EXPECT_EQ(rig.graph.AnchorIndex(), 8u);

    ASSERT_TRUE(rig.graph.UpdateHoverValues(297, 100)); // nearest 3
    EXPECT_EQ(rig.view.cursorX, 3u);
    EXPECT_EQ(rig.view.cursor2X, 3u);
    // The selection runs from anchor to cursor in ascending order, 3 to 8, whichever way the drag
    // went.
    EXPECT_EQ(rig.view.selX1, 3u);
    EXPECT_EQ(rig.view.selX2, 8u);
    EXPECT_EQ(sheet.shown, 1);

    // After EndDrags, hovering changes neither the selection nor the sheet.
    rig.graph.EndDrags();
    ASSERT_TRUE(rig.graph.UpdateHoverValues(660, 100));
    EXPECT_EQ(rig.view.selX1, 3u);
    EXPECT_EQ(sheet.shown, 1);
}

TEST_F(HoverTest, RightDragInColumnViewMovesAlongTheRows) {
    rig.view.rowColumnView = 1;                         // along axis: the 12 rows
    // In column view the along axis has 11 intervals: 0.5 × 11 = 5.5, which rounds to 6.
    ASSERT_TRUE(rig.graph.UpdateHoverValues(660, 100)); // pos 5.5 → 6
    rig.graph.BeginDrag(GraphDrag::Right);
    // x 165 lies at 110/1210 × 11 = 1.0.
    ASSERT_TRUE(rig.graph.UpdateHoverValues(165, 100)); // pos 1.0
    EXPECT_EQ(rig.view.cursorY, 1u);
    EXPECT_EQ(rig.view.cursor2Y, 1u);
    EXPECT_EQ(rig.view.selY1, 1u);
    EXPECT_EQ(rig.view.selY2, 6u);
    // The column index stays where it was.
    EXPECT_EQ(rig.view.cursorX, 0u);
}

TEST_F(HoverTest, DragStartKeepsTheNearestIndexOnAShrunkenAxis) {
    ASSERT_TRUE(rig.graph.UpdateHoverValues(1260, 100)); // nearest 15
    // Shrinking the host's axis after the hover leaves the stored nearest index, 15, out of range.
    rig.host.axisPoints[1] = 10;                         // the host's axis now has 10 points
    rig.graph.BeginDrag(GraphDrag::Left);
    // BeginDrag clamps the index to the last valid point, 9.
    EXPECT_EQ(rig.view.cursorX, 9u);
    EXPECT_EQ(rig.graph.AnchorIndex(), 9u);
}

TEST_F(HoverTest, LeftDragMovesEverySelectedCellByTheSameAmount) {
    RecordingEvents events;
    rig.graph.SetHostEvents(&events);
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    ASSERT_TRUE(rig.graph.UpdateHoverValues(297, 100)); // nearest 3
    rig.graph.BeginDrag(GraphDrag::Left);
    ASSERT_EQ(rig.view.cursorX, 3u);
    // Changing cell 2 after the drag starts shows that each cell moves by the same delta from its
    // own value, not to a shared target.
    rig.SetValue(2, 0, 90.0f);
    // y 166: target 255 × (1 - 138/347) = 153.59, delta 51.59 from the current cell's 102.
    ASSERT_TRUE(rig.graph.UpdateHoverValues(297, 166));
    float value = 0;
    for (auto [x, expected] :
         {std::pair{1u, 102.0f}, {2u, 142.0f}, {3u, 154.0f}, {4u, 154.0f}, {5u, 102.0f}}) {
        ASSERT_TRUE(rig.map->GetCellValue(rig.host.Index(x, 0), value));
        EXPECT_FLOAT_EQ(value, expected) << x;
    }
    // The whole step sends one data-changed event, with argument 1.
    EXPECT_EQ(events.dataChanged, (std::vector<int32_t>{1}));

    // A step that would push any selected cell off its scale is dropped whole.
    rig.SetValue(4, 0, 200.0f);
    // The current cell now holds 154, so the target 255 gives that delta, and 200 + 101 = 301
    // falls outside 0..255.
    ASSERT_TRUE(rig.graph.UpdateHoverValues(297, 28)); // delta 101: cell 4 would pass 255
    ASSERT_TRUE(rig.map->GetCellValue(rig.host.Index(3, 0), value));
    EXPECT_FLOAT_EQ(value, 154.0f);
    // No cell changes, and no new event is sent.
    EXPECT_EQ(events.dataChanged.size(), 1u);
}

} // namespace
} // namespace zrk::test
