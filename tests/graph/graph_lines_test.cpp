// Map lines: positions in 2D and in 3D slices, styles by display-lines mode, clipping at the
// value band, selection, current-cell cross, flag overlays and marker suppression.
#include "graph_printers.h"
#include "graph_rig.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::DrawCall;
using platform::DrawOp;
using platform::Point;
using platform::RecordingDeviceContext;
using platform::Rect;

// The constants keep red in the low byte and blue in the high byte, as kRed and kBlue show, and
// each style check matches a pen or brush colour exactly against one of them.
const Colour kRed(0x0000FF);
const Colour kBlue(0xFF0000);
const Colour kCyan(0xFFFF00);
const Colour kYellow(0x00FFFF);
const Colour kGreen(0x00FF00);
// kCursor is read from the platform's system colours, so the selection checks compare with
// whatever ButtonHighlight gives in the test run rather than with a fixed value.
const Colour kCursor = platform::GetSysColour(platform::SystemColour::ButtonHighlight);

// x of break-point j of 16 across the 2D plot.
int32_t X2D(int32_t j) {
    // The product comes before the integer division, so truncation happens once: j 0 gives 55, the
    // plot's left edge; j 7 gives 55 + 8470/15 = 619; j 15 gives 1265, the plot's right edge.
    return 55 + j * 1210 / 15;
}

// Each row y holds 10 × (y + 1), so every line has its own height.
void FillRowsDistinct(GraphRig& rig) {
    // Values run from 10 to 120, whole numbers inside the 0..255 scale, so one-byte cells store
    // them exactly and each line's pixel row can be worked out by hand.
    for (uint32_t x = 0; x < 16; ++x)
        for (uint32_t y = 0; y < 12; ++y)
            rig.SetValue(x, y, 10.0f * float(y + 1));
}

// Markers are picked out by their horizontal extent alone, so a dot of half-width 3 and a flag
// overlay of half-width 4 on the same x come back separately; matching calls are copied in drawing
// order.
std::vector<DrawCall> EllipsesAt(const RecordingDeviceContext& dc, int32_t x, int32_t half) {
    std::vector<DrawCall> found;
    for (const auto* call : dc.CallsOf(DrawOp::Ellipse))
        if (call->rect.left == x - half && call->rect.right == x + half)
            found.push_back(*call);
    return found;
}

// With the default line mode and cursor row 0, the single line drawn is the current one, and every
// point holds 102, so every segment lies flat on row 236.
TEST(GraphLinesTest, CurrentLineAcrossThePlotIn2D) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f); // u = 0.4: y = trunc(375 - 138.8)
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto segments = LinesIn(dc, kRed);
    // Sixteen break-points join into 15 segments, in left-to-right order.
    ASSERT_EQ(segments.size(), 15u);
    for (int32_t j = 0; j < 15; ++j) {
        EXPECT_EQ(segments[j].from, (Point{X2D(j), 236})) << j;
        EXPECT_EQ(segments[j].to, (Point{X2D(j + 1), 236})) << j;
    }
    // The dot's box is 6 px square around (619, 236), so it spans rows 233 to 239.
    const auto dots = EllipsesAt(dc, X2D(7), 3);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].rect, (Rect{X2D(7) - 3, 233, X2D(7) + 3, 239}));
    EXPECT_EQ(dots[0].brush.colour, kRed);
}

TEST(GraphLinesTest, FiveLineModeStylesBackToFront) {
    GraphRig rig(16, 12);
    FillRowsDistinct(rig);
    // Mode 2 shows five lines around the cursor row, here rows 3 to 7.
    rig.view.displayLines = 2;
    rig.view.cursorY = 5;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    std::vector<Colour> order;
    for (const auto* call : dc.CallsOf(DrawOp::LineTo)) {
        if (call->pen.colour == Colour(0xC08000))
            continue; // grid
        // Consecutive calls in one colour collapse into one entry, so the vector records the order
        // in which whole lines are drawn, not how many segments each has.
        if (order.empty() || order.back() != call->pen.colour)
            order.push_back(call->pen.colour);
    }
    // Lines 7, 6, 5, 4, 3: next, inter-next, current, inter-previous, previous.
    EXPECT_EQ(order, (std::vector<Colour>{kGreen, kYellow, kRed, kCyan, kBlue}));
    // Line 3 holds 40: u = 40 / 255, y = trunc(375 - 54.43).
    EXPECT_EQ(LinesIn(dc, kBlue).front().from.y, 320);
}

TEST(GraphLinesTest, ThreeLineModeAtTheFirstLineShowsCurrentAndNext) {
    GraphRig rig(16, 12);
    FillRowsDistinct(rig);
    rig.view.displayLines = 1;
    rig.view.cursorY = 0;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // At row 0 there is no previous line, so nothing is blue, and row 1 comes out whole in the
    // next-line colour.
    EXPECT_EQ(LinesIn(dc, kGreen).size(), 15u);
    EXPECT_FALSE(LinesIn(dc, kRed).empty());
    EXPECT_TRUE(LinesIn(dc, kBlue).empty());
}

TEST(GraphLinesTest, AllLinesModeUsesTheAllLinesSlotExceptForTheCurrentLine) {
    GraphRig rig(16, 12);
    FillRowsDistinct(rig);
    rig.view.displayLines = 3;
    rig.view.cursorY = 4;
    rig.view.selY1 = rig.view.selY2 = 4; // the cross goes in the cursor colour
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // Twelve rows of 15 segments each give 180 red segments.
    EXPECT_EQ(LinesIn(dc, kRed).size(), 12u * 15u); // by default all lines are red too

    rig.graph.SetColour(GraphColour::AllLines, Colour(0x123456));
    dc.Clear();
    rig.graph.Draw(dc, kArea);
    // Once the slot has its own colour, only the 11 non-current rows use it: 11 × 15 = 165
    // segments.
    EXPECT_EQ(LinesIn(dc, Colour(0x123456)).size(), 11u * 15u);
    const auto current = LinesIn(dc, kRed);
    ASSERT_EQ(current.size(), 15u);
    EXPECT_EQ(current.front().from.y, 306); // 50: trunc(375 - 68.04)
}

// Style0 applies only in mode 0; in mode 1 the same single line becomes the current-line red and
// the Style0 colour disappears.
TEST(GraphLinesTest, ModeZeroAndTheCurrentStyleHaveTheirOwnSlots) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    rig.graph.SetColour(GraphColour::Style0, Colour(0x00AA00));
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(LinesIn(dc, Colour(0x00AA00)).size(), 15u);
    rig.view.displayLines = 1;
    dc.Clear();
    rig.graph.Draw(dc, kArea);
    EXPECT_TRUE(LinesIn(dc, Colour(0x00AA00)).empty());
    EXPECT_EQ(LinesIn(dc, kRed).size(), 15u);
}

TEST(GraphLinesTest, CurrentLineOutsideTheLineLimitsDrawsNothing) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    // Lines below index 3 fall outside the limits, and the cursor row 1 is among them.
    rig.graph.CurrentLimits().verticalMinimum = 3.0f;
    rig.view.cursorY = 1;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_TRUE(LinesIn(dc, kRed).empty());
    // Hiding the only line drawn in mode 0 leaves no markers anywhere.
    EXPECT_EQ(dc.Count(DrawOp::Ellipse), 0u);
}

TEST(GraphLinesTest, PointAboveTheDepthMaximumHasNoMarkerAndItsSegmentsEndAtTheTop) {
    GraphRig rig(16, 12);
    rig.FillAll(100.0f);
    rig.SetValue(5, 0, 250.0f);
    rig.graph.CurrentLimits().depthMaximum = 200.0f; // 100 → u 0.5 (y 201), 250 → u 1.25
    // Moving the cursor and the selection to point 9 keeps the cross and the cursor colour away
    // from points 4 to 6, so their segments stay red.
    rig.view.cursorX = 9;
    rig.view.selX1 = rig.view.selX2 = 9;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto segments = LinesIn(dc, kRed);
    ASSERT_EQ(segments.size(), 15u);
    // 4 → 5 climbs to the top edge two thirds of the way: 377.67 + 80.67 × 0.5 / 0.75.
    EXPECT_EQ(segments[4].from, (Point{377, 201}));
    EXPECT_EQ(segments[4].to, (Point{431, 28}));
    // Going down from point 5 (x 458) to point 6 (x 539), the segment leaves the top edge a third
    // of the way along: 458 + 81 × 0.25/0.75 = 485.
    EXPECT_EQ(segments[5].from, (Point{485, 28}));
    EXPECT_EQ(segments[5].to, (Point{539, 201}));
    // Point 5 lies above the band and gets no dot, while its neighbour, point 4, lies inside the
    // band and keeps one.
    EXPECT_TRUE(EllipsesAt(dc, X2D(5), 3).empty());
    EXPECT_EQ(EllipsesAt(dc, X2D(4), 3).size(), 1u);
}

TEST(GraphLinesTest, SelectedSegmentsAndMarkersUseTheCursorColour) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    rig.view.cursorX = 3;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const auto cursorLines = LinesIn(dc, kCursor);
    // Segments 2-3 and 3-4, then the cross at point 3.
    ASSERT_EQ(cursorLines.size(), 4u);
    EXPECT_EQ(cursorLines[0].from, (Point{X2D(2), 236}));
    EXPECT_EQ(cursorLines[1].to, (Point{X2D(4), 236}));
    // The cross is two diagonals reaching 9 px either side of (X2D(3), 236), so they span rows 227
    // to 245; the top-left to bottom-right diagonal is drawn first.
    EXPECT_EQ(cursorLines[2].from, (Point{X2D(3) - 9, 227}));
    EXPECT_EQ(cursorLines[2].to, (Point{X2D(3) + 9, 245}));
    EXPECT_EQ(cursorLines[3].from, (Point{X2D(3) - 9, 245}));
    EXPECT_EQ(cursorLines[3].to, (Point{X2D(3) + 9, 227}));
    // All three selected dots take the cursor colour, while point 5, just past selX2, stays red.
    for (int32_t j : {2, 3, 4})
        EXPECT_EQ(EllipsesAt(dc, X2D(j), 3).at(0).brush.colour, kCursor) << j;
    EXPECT_EQ(EllipsesAt(dc, X2D(5), 3).at(0).brush.colour, kRed);
}

TEST(GraphLinesTest, FlagOverlayOnAPoint) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    // Flag 0x02 is set on point 6, and the cursor and selection move to 9, so the overlay is the
    // only special drawing at that point.
    rig.host.SetFlags(rig.host.Index(6, 0), 0x02);
    rig.view.cursorX = 9;
    rig.view.selX1 = rig.view.selX2 = 9;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const int32_t x = X2D(6);
    const auto& calls = dc.Calls();
    // The overlay starts with a square fill of half-width 4 around (X2D(6), 236), one pixel wider
    // on each side than the plain dot.
    const auto fill = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) {
        return c.op == DrawOp::FillSolidRect && c.rect == Rect{x - 4, 232, x + 4, 240};
    });
    ASSERT_NE(fill, calls.end());
    EXPECT_EQ(fill->colour, kRed);
    // The next three calls are read through the iterator, so at least four calls, counting the
    // fill, must remain.
    ASSERT_GE(calls.end() - fill, 4);
    EXPECT_EQ(fill[1].op, DrawOp::SelectBrush);
    EXPECT_EQ(fill[2].op, DrawOp::Ellipse);
    EXPECT_EQ(fill[2].rect, (Rect{x - 4, 232, x + 4, 240}));
    EXPECT_EQ(fill[2].brush.colour, kCyan);
    EXPECT_EQ(fill[3].op, DrawOp::SelectBrush);
    // After the cyan ellipse the brush goes back to red, ready for the remaining red dots.
    EXPECT_EQ(fill[3].brush.colour, kRed);
}

// One case of the table below: an ssMode word, and whether the cross, the cursor-coloured dots and
// the flag overlays are expected with it.
struct SuppressionCase {
    uint16_t ssMode;
    bool markersShown;
};

// gtest calls this to name the parameter in failure messages, and it prints only the mode word.
void PrintTo(const SuppressionCase& c, std::ostream* os) {
    *os << "ssMode " << c.ssMode;
}

class LineMarkerSuppressionTest : public ::testing::TestWithParam<SuppressionCase> {};

TEST_P(LineMarkerSuppressionTest, ModeWordKeepsOrDropsMarkers) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    rig.view.cursorX = 3;
    // A 0x01 flag on point 6 gives an overlay that the mode word can drop.
    rig.host.SetFlags(rig.host.Index(6, 0), 0x01);
    rig.ssMode = GetParam().ssMode;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    const bool shown = GetParam().markersShown;

    const auto cursorLines = LinesIn(dc, kCursor);
    // Only a cross line moves in both x and y; the selected segments are flat because every cell
    // holds 102.
    const bool hasCross =
        std::any_of(cursorLines.begin(), cursorLines.end(),
                    [](const DrawCall& c) { return c.from.x != c.to.x && c.from.y != c.to.y; });
    EXPECT_EQ(hasCross, shown);
    // Segment colouring of the selection stays either way.
    EXPECT_EQ(std::count_if(cursorLines.begin(), cursorLines.end(),
                            [](const DrawCall& c) { return c.from.y == c.to.y; }),
              2);
    EXPECT_EQ(EllipsesAt(dc, X2D(3), 3).at(0).brush.colour, shown ? kCursor : kRed);
    // Half-width 4 finds only the flag overlay, and the plain dot, of half-width 3, is counted
    // separately.
    EXPECT_EQ(EllipsesAt(dc, X2D(6), 4).size(), shown ? 1u : 0u);
    EXPECT_EQ(EllipsesAt(dc, X2D(6), 3).size(), 1u); // the dot itself always
}

// 0x0013 carries the same low bits as 0x0001 and 0x0002, yet it expects markers, so the outcome is
// not a plain test of those bits. Names show the word in decimal, so 0x0013 becomes ssMode_19.
INSTANTIATE_TEST_SUITE_P(
    ModeWords, LineMarkerSuppressionTest,
    ::testing::Values(SuppressionCase{0x0000, true}, SuppressionCase{0x0001, false},
                      SuppressionCase{0x0002, false}, SuppressionCase{0x0020, false},
                      SuppressionCase{0x0010, true}, SuppressionCase{0x0013, true}),
    [](const auto& info) { return "ssMode_" + std::to_string(info.param.ssMode); });

TEST(GraphLinesTest, ThreeDSlicesStepBackPerLine) {
    GraphRig rig(16, 12);
    FillRowsDistinct(rig);
    // In 3D, mode 1 draws the previous, current and next rows (4, 5 and 6), each on its own slice.
    rig.view.graph3D = 1;
    rig.view.displayLines = 1;
    rig.view.cursorY = 5;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // Line 4 (previous): slice (143, 100, 1111, 334); 50 → trunc(334 - 45.88).
    const auto previous = LinesIn(dc, kBlue);
    ASSERT_EQ(previous.size(), 15u);
    EXPECT_EQ(previous.front().from, (Point{143, 288}));
    EXPECT_EQ(previous.front().to, (Point{143 + 64, 288}));
    // Each slice is 968 px wide (1111 − 143), the width of the 3D box, so the first segment is
    // 968/15 truncated to 64 px.
    EXPECT_EQ(previous.back().to, (Point{1111, 288}));
    // Line 6 (next): slice (187, 80, 1155, 314); 70 → trunc(314 - 64.24).
    const auto next = LinesIn(dc, kGreen);
    ASSERT_EQ(next.size(), 15u);
    // From row 4 to row 6 the slice moves 44 px right and 20 px up, which is 22 px right and 10 px
    // up per row.
    EXPECT_EQ(next.front().from, (Point{187, 249}));
}

TEST(GraphLinesTest, OneAxisMapDrawsItsSingleLine) {
    GraphRig rig(16, 0);
    rig.FillAll(51.0f);
    // The line mode makes no difference to a one-axis map: its only line is red in all four modes,
    // on row trunc(375 − 51/255 × 347) = trunc(305.6) = 305.
    for (uint8_t mode : {0, 1, 2, 3}) {
        rig.view.displayLines = mode;
        RecordingDeviceContext dc;
        rig.graph.Draw(dc, kArea);
        EXPECT_EQ(LinesIn(dc, kRed).size(), 15u) << int(mode);
        EXPECT_EQ(LinesIn(dc, kRed).front().from.y, 305) << int(mode);
    }
}

TEST(GraphLinesTest, OneAxisMapSelectionIgnoresTheRowBounds) {
    // A one-axis map has no rows: whatever the row bounds hold (left from a two-axis map the
    // host described earlier), the selected run along the line shows in the cursor colour.
    GraphRig rig(16, 0);
    rig.FillAll(102.0f);
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    rig.view.selY1 = 3;
    rig.view.selY2 = 5;
    rig.view.cursorX = 3;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    for (int32_t j : {2, 3, 4})
        EXPECT_EQ(EllipsesAt(dc, X2D(j), 3).at(0).brush.colour, kCursor) << j;
    EXPECT_EQ(EllipsesAt(dc, X2D(5), 3).at(0).brush.colour, kRed);
    // Segments 2-3 and 3-4 and the cross at the current point.
    EXPECT_EQ(LinesIn(dc, kCursor).size(), 4u);
}

TEST(GraphLinesTest, UnreadableCellsBreakTheLine) {
    GraphRig rig(16, 0);
    rig.FillAll(51.0f);
    // Only points 0 to 9 can be read, giving ten dots joined by nine segments.
    rig.host.ncells = 10;  // break-points 10..15 have no cell behind them
    rig.view.cursorX = 20; // and the cursor lies beyond the map
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_EQ(LinesIn(dc, kRed).size(), 9u);
    EXPECT_EQ(dc.Count(DrawOp::Ellipse), 10u);
}

TEST(GraphLinesTest, RangesWithoutARunDrawNoLines) {
    GraphRig rig(16, 12);
    rig.FillAll(102.0f);
    // All-lines mode is used so that any line within the limits would be drawn.
    rig.view.displayLines = 3;
    // Line limits whose first index comes out above the last.
    rig.graph.CurrentLimits().verticalMinimum = 8.0f;
    rig.graph.CurrentLimits().verticalMaximum = 2.0f;
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    EXPECT_TRUE(LinesIn(dc, kRed).empty());

    // A horizontal axis without spacing has no visible range.
    GraphRig flat(16, 12);
    flat.FillAll(102.0f);
    // Spacing 0 is set on axis 1, the horizontal axis.
    flat.host.axisScaleRes[1] = 0.0f;
    dc.Clear();
    flat.graph.Draw(dc, kArea);
    EXPECT_TRUE(LinesIn(dc, kRed).empty());
    // No text is clipped from row 378 either; that row is just below the plot's bottom edge at
    // 375.
    EXPECT_EQ(std::count_if(dc.Calls().begin(), dc.Calls().end(),
                            [](const DrawCall& c) {
                                return c.op == DrawOp::ExtTextOut && c.rect.top == 378;
                            }),
              0);
}

// Every pen or brush selection changes what is in force: nothing is reselected.
void ExpectNoRedundantSelection(const RecordingDeviceContext& dc) {
    // Each recorded call carries the pen and brush then in force, so comparing a selection with
    // the call before it shows whether it changed anything.
    const auto& calls = dc.Calls();
    for (size_t i = 1; i < calls.size(); ++i) {
        if (calls[i].op == DrawOp::SelectPen) {
            EXPECT_FALSE(calls[i].pen == calls[i - 1].pen) << "call " << i;
        }
        if (calls[i].op == DrawOp::SelectBrush) {
            EXPECT_FALSE(calls[i].brush == calls[i - 1].brush) << "call " << i;
        }
    }
}

// This mixes a selection (columns 3 to 6, rows 0 to 4), a flag and all twelve lines, so pen and
// brush changes interleave. The same draw then runs again in 3D.
TEST(GraphLinesTest, PensAndBrushesAreSelectedOnlyWhenTheyChange) {
    GraphRig rig(16, 12);
    FillRowsDistinct(rig);
    rig.view.displayLines = 3;
    rig.view.selX1 = 3;
    rig.view.selX2 = 6;
    rig.view.selY2 = 4;
    rig.host.SetFlags(rig.host.Index(8, 2), 0x04);
    RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    ExpectNoRedundantSelection(dc);
    // There are 12 × 15 = 180 segments and 12 × 16 = 192 markers, so fewer than 60 pen selections
    // shows that pens are not reselected for each segment or each marker.
    EXPECT_LT(dc.Count(DrawOp::SelectPen), 60u); // 180 segments, 192 markers
    rig.view.graph3D = 1;
    dc.Clear();
    rig.graph.Draw(dc, kArea);
    ExpectNoRedundantSelection(dc);
}

} // namespace
} // namespace zrk::test
