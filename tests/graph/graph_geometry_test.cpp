// The graph's pure geometry: area layout, box, which lines in which style, segment clipping,
// marker size, label crowding and flag overlays.
#include "graph/graph_flag_overlay.h"
#include "graph/graph_layout.h"
#include "graph/graph_lines.h"
#include "graph/graph_projection.h"
#include "graph_printers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zrk {
namespace {

using platform::Rect;

// Replaces every character that is not an ASCII letter or digit with an underscore, because
// googletest accepts only alphanumerics and underscores in parameter names; "mode 0 inside"
// becomes "mode_0_inside".
std::string TestName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

// One area and whether the layout should call it usable; the cases sit exactly on each threshold
// or one pixel short of it, both at the origin and shifted.
struct LayoutCase {
    Rect area;
    bool usable;
};

// Prints only the size; the left edge that tells the shifted cases apart appears in the generated
// test name instead.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.area.Width() << "x" << c.area.Height();
}

class UsableAreaTest : public ::testing::TestWithParam<LayoutCase> {};

// Usable needs a width of at least 150 and a height of at least 95; one pixel short on either side
// fails, and the given area is returned unchanged in every case.
TEST_P(UsableAreaTest, NeedsAtLeast150By95Pixels) {
    const GraphLayout layout = ComputeGraphLayout(GetParam().area);
    EXPECT_EQ(layout.usable, GetParam().usable);
    EXPECT_EQ(layout.area, GetParam().area);
}

// {20, 30, 170, 125} spans 150 × 95 and is usable, so the threshold is on the size and not on the
// right and bottom coordinates.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, UsableAreaTest,
    ::testing::Values(LayoutCase{{0, 0, 150, 95}, true}, LayoutCase{{0, 0, 149, 95}, false},
                      LayoutCase{{0, 0, 150, 94}, false}, LayoutCase{{20, 30, 170, 125}, true},
                      LayoutCase{{20, 30, 169, 125}, false},
                      // Reversed: a negative width is not large.
                      LayoutCase{{300, 0, 0, 200}, false}),
    [](const auto& info) {
        // Names such as "150x95_at_0" and "150x95_at_20" keep the two cases of equal size
        // distinct, as googletest requires unique names.
        const Rect& a = info.param.area;
        return TestName(std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + "_at_" +
                        std::to_string(a.left));
    });

// From {10, 20, 610, 420} the plot is inset 55 on the left, 28 at the top, 15 on the right and 25
// at the bottom, while the strip is the top 18 rows across the full width, leaving 10 rows between
// it and the plot.
TEST(GraphLayoutTest, PlotSitsInsideTheMarginsBelowTheStrip) {
    const GraphLayout layout = ComputeGraphLayout({10, 20, 610, 420});
    EXPECT_EQ(layout.plot, (Rect{65, 48, 595, 395}));
    EXPECT_EQ(layout.strip, (Rect{10, 20, 610, 38}));
}

// A 100 × 100 area misses both thresholds, and plot and strip come back empty rather than shrunk.
TEST(GraphLayoutTest, UnusableAreaHasNoPlotToHitOrDrawIn) {
    const GraphLayout layout = ComputeGraphLayout({0, 0, 100, 100});
    EXPECT_TRUE(layout.plot.IsEmpty());
    EXPECT_TRUE(layout.strip.IsEmpty());
}

// The depth offsets are what the front face leaves over: 1210 − 968 = 242 and 347 − 234 = 113.
TEST(BoxGeometryTest, FrontFaceAndDepthOffsets) {
    // 1210 × 0.8f = 968.0000144 and 347 × 0.675f = 234.225, truncated.
    const BoxGeometry box = ComputeBoxGeometry({55, 28, 1265, 375});
    EXPECT_EQ(box.width, 1210);
    EXPECT_EQ(box.height, 347);
    EXPECT_EQ(box.frontWidth, 968);
    EXPECT_EQ(box.frontHeight, 234);
    EXPECT_EQ(box.depthX, 242);
    EXPECT_EQ(box.depthY, 113);
}

// The smallest usable area gives an 80 × 42 plot (150 − 55 − 15 and 95 − 28 − 25), so the front
// face is 64 × 28 and the depth offsets 16 × 14.
TEST(BoxGeometryTest, SmallestUsablePlot) {
    const BoxGeometry box = ComputeBoxGeometry({55, 28, 135, 70}); // 80 × 42
    EXPECT_EQ(box.frontWidth, 64);
    EXPECT_EQ(box.frontHeight, 28); // 42 × 0.675 = 28.35
    EXPECT_EQ(box.depthX, 16);
    EXPECT_EQ(box.depthY, 14);
}

// --- Lines shown ---------------------------------------------------------------------------

struct LinesCase {
    const char* name;
    // First and last line shown, both inclusive: current 10 with range 2..9 shows nothing. A first
    // above the last counts as reversed and shows nothing in any mode.
    IndexRange range;
    uint32_t current;
    // 0 shows the current line only, 1 adds one line each side, 2 adds two, 3 shows every line of
    // the range, and anything above 3 shows nothing.
    uint8_t mode;
    std::vector<ShownLine> expected; // back to front
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class LinesShownTest : public ::testing::TestWithParam<LinesCase> {};

// Compares the whole vector, so order and style both have to match.
TEST_P(LinesShownTest, ChoosesLinesAndStyles) {
    const auto& c = GetParam();
    EXPECT_EQ(LinesShown(c.range, c.current, c.mode), c.expected) << c.name;
}

using S = LineStyle;
INSTANTIATE_TEST_SUITE_P(
    Modes, LinesShownTest,
    ::testing::Values(
        LinesCase{"mode 0 inside", {2, 9}, 4, 0, {{4, S::CurrentOnly}}},
        LinesCase{"mode 0 current scrolled out", {2, 9}, 1, 0, {}},
        LinesCase{"mode 0 current above", {2, 9}, 10, 0, {}},
        LinesCase{
            "mode 1 middle", {0, 11}, 5, 1, {{6, S::Next}, {5, S::Current}, {4, S::Previous}}},
        LinesCase{"mode 1 at the first line", {0, 11}, 0, 1, {{1, S::Next}, {0, S::Current}}},
        LinesCase{"mode 1 one below the range", {3, 11}, 2, 1, {{3, S::Next}}},
        LinesCase{"mode 1 two below the range", {3, 11}, 1, 1, {}},
        LinesCase{"mode 1 one above the range", {3, 8}, 9, 1, {{8, S::Previous}}},
        LinesCase{"mode 2 middle",
                  {0, 11},
                  5,
                  2,
                  {{7, S::Next},
                   {6, S::InterNext},
                   {5, S::Current},
                   {4, S::InterPrevious},
                   {3, S::Previous}}},
        LinesCase{"mode 2 at line 0 does not wrap",
                  {0, 11},
                  0,
                  2,
                  {{2, S::Next}, {1, S::InterNext}, {0, S::Current}}},
        LinesCase{"mode 2 two above the range", {0, 4}, 6, 2, {{4, S::Previous}}},
        LinesCase{"mode 2 three above the range", {0, 4}, 7, 2, {}},
        LinesCase{"mode 3 all lines",
                  {1, 4},
                  2,
                  3,
                  {{4, S::AllLines}, {3, S::AllLines}, {2, S::Current}, {1, S::AllLines}}},
        LinesCase{"mode 3 with the current line outside",
                  {1, 2},
                  7,
                  3,
                  {{2, S::AllLines}, {1, S::AllLines}}},
        LinesCase{"mode 3 from line 0", {0, 1}, 0, 3, {{1, S::AllLines}, {0, S::Current}}},
        LinesCase{"mode above 3 shows nothing", {0, 11}, 5, 4, {}},
        LinesCase{"reversed range shows nothing", {9, 2}, 5, 3, {}},
        LinesCase{"reversed range, mode 1", {9, 2}, 5, 1, {}}),
    [](const auto& info) { return TestName(info.param.name); });

// --- Projection pieces ---------------------------------------------------------------------

TEST(StepOffsetTest, LastStepLandsOnTheFarEdge) {
    // 41 × (87 / 41.0f) is 86.99999 in single precision; the exact form keeps 87.
    EXPECT_EQ(StepOffset(41, 87, 41), 87);
    // The last of 15 steps lands exactly on the extent of 1210.
    EXPECT_EQ(StepOffset(15, 1210, 15), 1210);
    EXPECT_EQ(StepOffset(7, 1210, 15), 564); // 564.67
    EXPECT_EQ(StepOffset(3, 113, 11), 30);   // 30.8
}

TEST(TruncatedSumTest, ExactAtWholeSums) {
    // 1 × 968/15 + 10 × 242/11 = 64.53 + 220.
    EXPECT_EQ(TruncatedSum(968, 15, 2420, 11), 284);
    // 1/3 + 2/3 is exactly 1, whatever rounding a floating sum would do.
    EXPECT_EQ(TruncatedSum(1, 3, 2, 3), 1);
    // 2/3 + 2/3 = 4/3, which truncates to 1.
    EXPECT_EQ(TruncatedSum(2, 3, 2, 3), 1);
    // Multiplying 2^61 by the other denominator would pass the range of int64_t; the second
    // fraction, 7 over nearly 2^30, is far below one and must leave the whole quotient of the
    // first unchanged.
    EXPECT_EQ(TruncatedSum((int64_t(1) << 61), (int64_t(1) << 30) + 1, 7, (int64_t(1) << 30) - 1),
              (int64_t(1) << 61) / ((int64_t(1) << 30) + 1));
}

// Values outside the int32_t range clamp to ±1000000000 instead of overflowing the conversion, and
// NaN maps to 0.
TEST(TruncatePixelTest, TruncatesTowardsZeroAndSaturates) {
    // Truncation is towards zero on both sides: −12.99 gives −12, not −13.
    EXPECT_EQ(TruncatePixel(12.99), 12);
    EXPECT_EQ(TruncatePixel(-12.99), -12);
    EXPECT_EQ(TruncatePixel(3.6e9), 1000000000);
    EXPECT_EQ(TruncatePixel(-1e300), -1000000000);
    EXPECT_EQ(TruncatePixel(std::nan("")), 0);
}

// Unit 0 maps to the bottom row and 1 to the top row; in between, the row is bottom − u × (bottom
// − top) truncated, so 0.2 gives 375 − 69.4 = 305.6, then 305.
TEST(RowOfUnitTest, BottomTopAndTruncation) {
    EXPECT_EQ(RowOfUnit(0.0f, 28, 375), 375);
    EXPECT_EQ(RowOfUnit(1.0f, 28, 375), 28);
    EXPECT_EQ(RowOfUnit(0.2f, 28, 375), 305); // 375 - 69.4
}

struct ClipCase {
    const char* name;
    // Both ends with their x positions and unit values; a value outside 0..1 lies outside the
    // band.
    UnitSegment in;
    // Whether any of the segment remains; when false, out is never compared.
    bool drawn;
    UnitSegment out;
};

// Named by its case, so the test list does not print the raw bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipSegmentTest : public ::testing::TestWithParam<ClipCase> {};

// When nothing is drawn the test stops after the has_value check, so each ClipCase with false
// leaves out empty.
TEST_P(ClipSegmentTest, ClipsToTheValueBand) {
    const auto& c = GetParam();
    const auto clipped = ClipSegmentToUnit(c.in);
    ASSERT_EQ(clipped.has_value(), c.drawn) << c.name;
    if (!c.drawn)
        return;
    EXPECT_DOUBLE_EQ(clipped->xa, c.out.xa) << c.name;
    EXPECT_FLOAT_EQ(clipped->ua, c.out.ua) << c.name;
    EXPECT_DOUBLE_EQ(clipped->xb, c.out.xb) << c.name;
    EXPECT_FLOAT_EQ(clipped->ub, c.out.ub) << c.name;
}

// NaN fails every comparison with both band edges, so this case checks that such a segment is
// dropped rather than drawn.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Clipped ends move along the segment's straight line: {0, −1} to {40, 3} rises 0.1 per x, so it
// meets 0 at x 10 and 1 at x 20, and "end above" meets 1 halfway, at x 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSegmentTest,
    ::testing::Values(
        ClipCase{"inside", {10, 0.25f, 20, 0.75f}, true, {10, 0.25f, 20, 0.75f}},
        ClipCase{"on both edges", {10, 0.0f, 20, 1.0f}, true, {10, 0.0f, 20, 1.0f}},
        ClipCase{"both above", {10, 1.5f, 20, 1.01f}, false, {}},
        ClipCase{"both below", {10, -0.5f, 20, -0.01f}, false, {}},
        ClipCase{"end above", {10, 0.5f, 20, 1.5f}, true, {10, 0.5f, 15, 1.0f}},
        ClipCase{"start below", {10, -0.5f, 20, 0.5f}, true, {15, 0.0f, 20, 0.5f}},
        ClipCase{"crosses the whole band", {0, -1.0f, 40, 3.0f}, true, {10, 0.0f, 20, 1.0f}},
        ClipCase{"unreadable end", {10, 0.5f, 20, kNaN}, false, {}}),
    [](const auto& info) { return TestName(info.param.name); });

// The radius falls at thresholds 16, 8 and 6, each inclusive: 5 from 16 up, 4 from 8, 3 from 6 and
// 2 below 6, down to 0.5.
TEST(SurfaceMarkerRadiusTest, ByPointStep) {
    const std::vector<std::pair<double, int32_t>> cases = {
        {64.5, 5}, {16.0, 5}, {15.99, 4}, {8.0, 4}, {7.99, 3}, {6.0, 3}, {5.99, 2}, {0.5, 2}};
    for (const auto& [step, radius] : cases)
        EXPECT_EQ(SurfaceMarkerRadius(step), radius) << step;
}

// The expected results fit a rule in which each edge of the new label is tested on its own against
// the previous label widened by two pixels each side, 48..62 here; a label is crowded only when
// one of its edges falls inside that span.
TEST(LabelCrowdsTest, EitherEdgeWithinTwoPixelsOfThePreviousLabel) {
    const Rect previous{50, 0, 60, 10};
    EXPECT_TRUE(LabelCrowds(previous, {62, 0, 70, 10}));  // left edge at right + 2
    EXPECT_FALSE(LabelCrowds(previous, {63, 0, 70, 10})); // one pixel further
    EXPECT_TRUE(LabelCrowds(previous, {40, 0, 48, 10}));  // right edge at left - 2
    EXPECT_FALSE(LabelCrowds(previous, {40, 0, 47, 10}));
    // A wider label whose edges both lie outside the band is not crowded out.
    EXPECT_FALSE(LabelCrowds(previous, {40, 0, 70, 10}));
}

// --- Flag overlays -------------------------------------------------------------------------

TEST(FlagOverlayTest, LinePointRulesLaterOverridesEarlier) {
    using G = GraphColour;
    // A zero word, and words carrying only 0x10 or 0x20, give no overlay.
    EXPECT_FALSE(LinePointOverlay(0).has_value());
    EXPECT_FALSE(LinePointOverlay(0x20).has_value()); // mapping hit: no line overlay
    EXPECT_FALSE(LinePointOverlay(0x10).has_value());
    // Combined bits show which later rule overrides an earlier one: 0x03 gives Shadow01 over
    // Shadow02, 0x09 gives Shadow08, 0x0F gives Shadow04, and 0x40 or 0x80 override every low bit.
    EXPECT_EQ(LinePointOverlay(0x02), G::Shadow02);
    EXPECT_EQ(LinePointOverlay(0x03), G::Shadow01);
    EXPECT_EQ(LinePointOverlay(0x09), G::Shadow08);
    EXPECT_EQ(LinePointOverlay(0x0F), G::Shadow04);
    EXPECT_EQ(LinePointOverlay(0x84), G::Shadow80Only);
    EXPECT_EQ(LinePointOverlay(0x41), G::Shadow40Only);
    // Both high bits together select a colour of their own rather than one overriding the other.
    EXPECT_EQ(LinePointOverlay(0xC4), G::Shadow40And80);
    // The graph's own bits do not count.
    EXPECT_FALSE(LinePointOverlay(0xC0000000u).has_value());
}

// Here 0x20 gives its own colour and overrides 0x01, 0x08 overrides 0x20, 0x80 overrides 0x02 but
// 0x01 overrides 0x80, and 0x04 overrides 0x08.
TEST(FlagOverlayTest, SurfaceNodeRulesHaveTheirOwnOrder) {
    using G = GraphColour;
    EXPECT_FALSE(SurfaceNodeOverlay(0x10).has_value());
    EXPECT_EQ(SurfaceNodeOverlay(0x20), G::Shadow20);
    EXPECT_EQ(SurfaceNodeOverlay(0x82), G::Shadow80Only); // 0x80 comes after 0x2
    EXPECT_EQ(SurfaceNodeOverlay(0x81), G::Shadow01);     // 0x1 comes after 0x80
    EXPECT_EQ(SurfaceNodeOverlay(0x21), G::Shadow20);
    EXPECT_EQ(SurfaceNodeOverlay(0x28), G::Shadow08);
    EXPECT_EQ(SurfaceNodeOverlay(0x0C), G::Shadow04);
    EXPECT_EQ(SurfaceNodeOverlay(0xC0), G::Shadow40And80);
}

} // namespace
} // namespace zrk
