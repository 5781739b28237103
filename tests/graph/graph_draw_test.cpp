// Paint order, placeholder, box walls and the two scales, on the recording context.
// Recording metrics: "Arial" 8.5 pt and 8 pt are both 11 px em: 6 px per character, 13 px high.
#include "graph_printers.h"
#include "graph_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::DrawCall;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDeviceContext;
using platform::Rect;

// System colours the draw calls are compared against: the button face fills the area, the
// placeholder's cell and the along-axis label cells, and the dark shadow is the label text colour
// and the separator's first edge colour.
const Colour kFace = platform::GetSysColour(platform::SystemColour::ButtonFace);
const Colour kDarkShadow = platform::GetSysColour(platform::SystemColour::DarkShadow3D);
const Colour kHighlight = platform::GetSysColour(platform::SystemColour::ButtonHighlight);
// Along-axis labels are written opaque and clipped, and depth labels only clipped, so the options
// word alone tells the two apart. The strip's clipped texts share the depth option, which is why
// DepthLabels also checks the rectangle.
constexpr uint32_t kAlongLabel = platform::TextOut::Opaque | platform::TextOut::Clipped;
constexpr uint32_t kDepthLabel = platform::TextOut::Clipped;

// Copies every ExtTextOut call whose options word equals the given one exactly, in call order. A
// call with any extra flag set does not match.
std::vector<DrawCall> TextsWith(const RecordingDeviceContext& dc, uint32_t options) {
    std::vector<DrawCall> texts;
    for (const auto* call : dc.CallsOf(DrawOp::ExtTextOut))
        if (call->options == options)
            texts.push_back(*call);
    return texts;
}

// Depth labels: clipped to the label column left of the plot (the strip's texts are clipped
// too, to their thirds of the strip).
std::vector<DrawCall> DepthLabels(const RecordingDeviceContext& dc) {
    std::vector<DrawCall> labels;
    for (const auto& call : TextsWith(dc, kDepthLabel))
        if (call.rect == Rect{0, 0, 55, 400})
            labels.push_back(call);
    return labels;
}

// Returns the first ExtTextOut call that matches both text and options, or nullptr. Callers assert
// it is non-null before reading it.
const DrawCall* TextWith(const RecordingDeviceContext& dc, std::u16string_view text,
                         uint32_t options) {
    for (const auto* call : dc.CallsOf(DrawOp::ExtTextOut))
        if (call->options == options && call->text == text)
            return call;
    return nullptr;
}

TEST(GraphDrawTest, NullAreaDrawsNothing) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    // A zero-sized area makes Draw return false before any call is recorded, not even the
    // background fill.
    EXPECT_FALSE(rig.graph.Draw(dc, {0, 0, 0, 0}));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(GraphDrawTest, SmallAreaShowsOnlyThePlaceholder) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    const Rect area{10, 10, 159, 200}; // 149 wide
    EXPECT_FALSE(rig.graph.Draw(dc, area));
    // Four calls: the face fill of the whole area first and the placeholder text last. The two
    // calls between them are not checked here.
    ASSERT_EQ(dc.Calls().size(), 4u);
    EXPECT_EQ(dc.Calls()[0].op, DrawOp::FillSolidRect);
    EXPECT_EQ(dc.Calls()[0].rect, area);
    EXPECT_EQ(dc.Calls()[0].colour, kFace);
    const DrawCall& text = dc.Calls()[3];
    EXPECT_EQ(text.op, DrawOp::DrawText);
    EXPECT_EQ(text.text, u"...");
    EXPECT_EQ(text.rect, area);
    EXPECT_EQ(text.options, 5u);
    // In the scale labels' colour, its cell filled with the background: no box shows.
    EXPECT_EQ(text.textColour, kDarkShadow);
    EXPECT_EQ(text.backColour, kFace);
    // The placeholder's cell takes the current Background colour, and LastArea is recorded even
    // though only the placeholder was drawn.
    rig.graph.SetColour(GraphColour::Background, Colour(0x00FF00)); // "flash on"
    dc.Clear();
    rig.graph.Draw(dc, area);
    EXPECT_EQ(dc.CallsOf(DrawOp::DrawText).at(0)->backColour, Colour(0x00FF00));
    EXPECT_EQ(rig.graph.LastArea(), area);
    // Nothing under the placeholder answers the mouse.
    EXPECT_FALSE(rig.graph.UpdateHoverValues(50, 50));
}

TEST(GraphDrawTest, PaintStartsWithBackgroundPlotAndStripSeparator) {
    GraphRig rig(16, 12);
    rig.graph.SetColour(GraphColour::PlotBackground, Colour(0x102030));
    RecordingDeviceContext dc;
    // The rest of this file relies on kArea being 1280 by 400 px and on a plot spanning x 55 to
    // 1265 and y 28 to 375.
    ASSERT_TRUE(rig.graph.Draw(dc, kArea));
    const auto& calls = dc.Calls();
    ASSERT_GE(calls.size(), 4u);
    // The fixed opening order is: area fill, the 8.5 pt font (85 tenths), the plot fill in its own
    // colour, then the strip separator as a 2 px raised rectangle at y 16 to 18.
    EXPECT_EQ(calls[0].op, DrawOp::FillSolidRect);
    EXPECT_EQ(calls[0].rect, kArea);
    EXPECT_EQ(calls[1].op, DrawOp::SelectFont);
    EXPECT_EQ(calls[1].font.tenthsOfPoint, 85);
    EXPECT_EQ(calls[2].op, DrawOp::FillSolidRect);
    EXPECT_EQ(calls[2].rect, kPlot);
    EXPECT_EQ(calls[2].colour, Colour(0x102030));
    EXPECT_EQ(calls[3].op, DrawOp::Draw3dRect);
    EXPECT_EQ(calls[3].rect, (Rect{0, 16, 1280, 18}));
    EXPECT_EQ(calls[3].colour, kDarkShadow);
    EXPECT_EQ(calls[3].colour2, kHighlight);
    EXPECT_EQ(rig.graph.PlotRect(), kPlot);
    EXPECT_EQ(rig.graph.StripRect(), (Rect{0, 0, 1280, 18}));
    // The title strip comes last, in its own font.
    EXPECT_EQ(dc.CallsOf(DrawOp::SelectFont).back()->font.tenthsOfPoint, 80);
    EXPECT_EQ(dc.Calls().back().op, DrawOp::ExtTextOut);
}

TEST(GraphDrawTest, WithoutTheSharedModeFlagOnlyTheFrameIsDrawn) {
    GraphRig rig(16, 12);
    rig.graph.Set3DModeRef(nullptr);
    RecordingDeviceContext dc;
    EXPECT_TRUE(rig.graph.Draw(dc, kArea));
    // Without the shared 3D flag, Draw still reports success but stops after the four frame calls
    // checked in the previous test.
    EXPECT_EQ(dc.Calls().size(), 4u);
}

TEST(GraphDrawTest, BoxWallsIn3D) {
    GraphRig rig(16, 12);
    rig.view.graph3D = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto polygons = CallsOf(dc, DrawOp::Polygon);
    ASSERT_GE(polygons.size(), 3u);
    // The depth direction is drawn as an offset of 242 px right and 113 px up: 55 + 242 = 297 and
    // 375 − 113 = 262. The walls are left, back and floor, and the floor's front edge ends at 1265
    // − 242 = 1023.
    EXPECT_EQ(polygons[0].points,
              (std::vector<Point>{{55, 375}, {55, 141}, {297, 28}, {297, 262}}));
    EXPECT_EQ(polygons[1].points,
              (std::vector<Point>{{297, 262}, {297, 28}, {1265, 28}, {1265, 262}}));
    EXPECT_EQ(polygons[2].points,
              (std::vector<Point>{{55, 375}, {297, 262}, {1265, 262}, {1023, 375}}));
    EXPECT_EQ(polygons[0].brush.colour, Colour(0xD0D0D0));
    EXPECT_EQ(polygons[1].brush.colour, Colour(0xE0E0E0));
    EXPECT_EQ(polygons[2].brush.colour, Colour(0xF0F0F0));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(polygons[i].pen.colour, Colour(0));
}

// Lines, markers, the box and the strip's triangles are drawn smooth; the frame before them is
// not, and the context gets its own setting back.
TEST(GraphDrawTest, DrawsSmoothAndGivesTheSettingBack) {
    for (uint8_t threeD : {0, 1}) {
        GraphRig rig(16, 12);
        rig.view.graph3D = threeD;
        RecordingDeviceContext dc;
        ASSERT_TRUE(rig.graph.Draw(dc, kArea));
        // After drawing, the context is back to not smoothing, and the opening fill was recorded
        // without smoothing.
        EXPECT_FALSE(dc.Antialiasing());
        EXPECT_FALSE(dc.Calls().front().antialiasing) << "the background";
        for (DrawOp op : {DrawOp::LineTo, DrawOp::Polygon, DrawOp::Ellipse}) {
            const auto calls = dc.CallsOf(op);
            ASSERT_FALSE(calls.empty()) << int(op);
            EXPECT_TRUE(std::all_of(calls.begin(), calls.end(),
                                    [](const DrawCall* c) { return c->antialiasing; }))
                << int(threeD) << " " << int(op);
        }
        dc.SetAntialiasing(true);
        rig.graph.Draw(dc, kArea);
        EXPECT_TRUE(dc.Antialiasing()) << "a context that smooths keeps smoothing";
    }
}

TEST(GraphDrawTest, OneAxisMapIgnoresThe3DFlag) {
    // A second map size of zero gives a map with one axis.
    GraphRig rig(16, 0);
    rig.view.graph3D = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // No walls; the strip's two marker triangles are the only polygons.
    EXPECT_EQ(dc.Count(DrawOp::Polygon), 2u);
}

// --- Along-axis scale ----------------------------------------------------------------------

TEST(AlongScaleTest, GridLinesAndLabelsIn2D) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto labels = TextsWith(dc, kAlongLabel);
    // There is one label for each of the 16 break-points. Each label is centred on its x, starts 3
    // px below the plot bottom (378) and is 13 px high: "0" is 6 px wide, so it spans 52 to 58.
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels[0].text, u"0");
    EXPECT_EQ(labels[0].rect, (Rect{52, 378, 58, 391}));
    // Break-point 10: x = 55 + trunc(10 × 1210 / 15) = 861; "10" is 12 px wide.
    EXPECT_EQ(labels[10].text, u"10");
    EXPECT_EQ(labels[10].rect, (Rect{855, 378, 867, 391}));
    EXPECT_EQ(labels[10].from, (Point{855, 378}));
    EXPECT_EQ(labels[10].backColour, kFace);
    EXPECT_EQ(labels[10].textColour, kDarkShadow);
    // "15" is 12 px wide and centred on the plot's right edge, so its left edge is 1265 − 6 =
    // 1259.
    EXPECT_EQ(labels[15].rect.left, 1265 - 6);

    const auto grid = LinesIn(dc, Colour(0xC08000));
    const auto vertical = std::count_if(grid.begin(), grid.end(), [](const DrawCall& c) {
        // A labelled grid line runs from the plot top down past its label: 375 + 13 + 6 = 394.
        return c.from == Point{861, 28} && c.to == Point{861, 394};
    });
    EXPECT_EQ(vertical, 1);
}

TEST(AlongScaleTest, CrowdedLabelsAreLeftOutAndTheirGridLinesStopAtTheAxis) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, {0, 0, 150, 95}); // plot (55, 28, 135, 70): 80 px for 15 steps
    std::vector<std::u16string> shown;
    for (const auto& label : TextsWith(dc, kAlongLabel))
        shown.push_back(label.text);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"0", u"2", u"4", u"6", u"8", u"11", u"14"}));

    // Only vertical grid lines are kept, one per break-point in draw order, so their ends line up
    // with the labels shown above.
    std::vector<int32_t> ends;
    for (const auto& line : LinesIn(dc, Colour(0xC08000)))
        if (line.from.x == line.to.x)
            ends.push_back(line.to.y);
    // Label shown: down to 70 + 13 + 6; left out: to the axis at 70.
    EXPECT_EQ(ends, (std::vector<int32_t>{89, 70, 89, 70, 89, 70, 89, 70, 89, 70, 70, 89, 70, 70,
                                          89, 70}));
}

TEST(AlongScaleTest, TicksAndWallUprightsIn3D) {
    GraphRig rig(16, 12);
    rig.view.graph3D = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto polylines = CallsOf(dc, DrawOp::Polyline);
    // Break-point 1: x = 55 + trunc(968 / 15) = 119.
    const auto tick = std::find_if(polylines.begin(), polylines.end(), [](const DrawCall& c) {
        return c.points.size() == 4 && c.points[1] == Point{119, 375};
    });
    ASSERT_NE(tick, polylines.end());
    // The 3D tick goes from the label top (378) up to the floor's front edge (375), along the
    // floor by the depth offset (119 + 242 = 361, 375 − 113 = 262), then up the back wall to the
    // plot top.
    EXPECT_EQ(tick->points, (std::vector<Point>{{119, 378}, {119, 375}, {361, 262}, {361, 28}}));
    EXPECT_EQ(tick->pen.colour, Colour(0));
    EXPECT_EQ(TextsWith(dc, kAlongLabel).at(1).rect, (Rect{116, 378, 122, 391}));
}

TEST(AlongScaleTest, MinimumOneStepBelowTheAxisDrawsNoTicks) {
    GraphRig rig(16, 12);
    // One step below the axis minimum makes the along range {15, 15}, as GraphAxis returns for
    // such a minimum, so there is no label to draw.
    rig.graph.CurrentLimits().horizontalMinimum = -1.0f; // first index clamps to 15
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_TRUE(TextsWith(dc, kAlongLabel).empty());
    // The single visible point gives no line either.
    EXPECT_TRUE(LinesIn(dc, Colour(0x0000FF)).empty());
}

// --- Depth-axis scale ----------------------------------------------------------------------

TEST(DepthScaleTest, LabelsAndGridIn2D) {
    GraphRig rig(16, 12);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const Rect column{0, 0, 55, 400};
    struct Expected {
        std::u16string text;
        Point at;
    };
    // x = (55 - w) / 2, y = centre - 6; ticks at trunc(347 × v / 255) above the bottom.
    const std::vector<Expected> expected = {{u"0", {24, 369}},   {u"255", {18, 22}},
                                            {u"51", {21, 300}},  {u"102", {18, 231}},
                                            {u"153", {18, 161}}, {u"204", {18, 92}}};
    const auto labels = DepthLabels(dc);
    ASSERT_EQ(labels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(labels[i].text, expected[i].text);
        EXPECT_EQ(labels[i].from, expected[i].at) << i;
        EXPECT_EQ(labels[i].rect, column);
    }
    std::vector<int32_t> rows;
    for (const auto& line : LinesIn(dc, Colour(0xC08000)))
        if (line.from.y == line.to.y) {
            // Horizontal grid rows start 3 px left of the plot and end at its right edge. They
            // come in the same order as the labels: the ends first, then every 51.
            EXPECT_EQ(line.from.x, 52);
            EXPECT_EQ(line.to.x, 1265);
            rows.push_back(line.from.y);
        }
    EXPECT_EQ(rows, (std::vector<int32_t>{375, 28, 306, 237, 167, 98}));
}

TEST(DepthScaleTest, BoxLinesIn3D) {
    GraphRig rig(16, 12);
    rig.view.graph3D = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // The top label sits trunc(347 × 0.325) = 112 below the plot top; ticks share 235 px.
    const auto* top = TextWith(dc, u"255", kDepthLabel);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->from.y, 28 + 112 - 6);
    const auto polylines = CallsOf(dc, DrawOp::Polyline);
    const auto tick = std::find_if(polylines.begin(), polylines.end(), [](const DrawCall& c) {
        // In 3D, 51 sits at 375 − trunc(235 × 51 / 255) = 375 − 47 = 328. The tick then runs back
        // by the depth offset to (297, 215) and across the back wall. No grid lines are drawn in
        // this mode.
        return c.points.size() == 3 && c.points[0] == Point{55, 328};
    });
    ASSERT_NE(tick, polylines.end());
    EXPECT_EQ(tick->points, (std::vector<Point>{{55, 328}, {297, 215}, {1265, 215}}));
    EXPECT_TRUE(LinesIn(dc, Colour(0xC08000)).empty());
}

TEST(DepthScaleTest, EmptyDepthRangeDrawsTheEndLabelsOnly) {
    GraphRig rig(16, 12);
    // Equal depth limits leave a zero range, so both end labels read the same value and nothing in
    // between is drawn.
    rig.graph.CurrentLimits().depthMinimum = 100.0f;
    rig.graph.CurrentLimits().depthMaximum = 100.0f;
    rig.FillAll(100.0f);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto labels = DepthLabels(dc);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, u"100");
    EXPECT_EQ(labels[1].text, u"100");
    // Nothing is scaled by a zero range: no map line.
    EXPECT_TRUE(LinesIn(dc, Colour(0x0000FF)).empty());
}

// The step added to 1e8 leaves the float unchanged, so stepping by it would never reach the
// maximum. The drawing still returns with only the two end labels.
TEST(DepthScaleTest, StepTooSmallToAdvanceEndsTheTicks) {
    GraphRig rig(16, 12);
    rig.host.displayres = 1e-6f; // 1e8 + 1e-6 == 1e8 in single precision
    rig.graph.CurrentLimits().depthMinimum = 1e8f;
    rig.graph.CurrentLimits().depthMaximum = 2e8f;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(DepthLabels(dc).size(), 2u); // the end labels only
}

} // namespace
} // namespace zrk::test
