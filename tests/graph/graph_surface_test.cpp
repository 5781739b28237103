// The 3D surface: node projection, quad order and skipping, selection and zone colours, corner
// and current-cell markers by the mode word. With a 16 × 12 map the grid has 15 × 11 quads;
// the first three polygons are the box walls and the last three the strip's markers.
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

const Colour kRed(0x0000FF);
const Colour kGreen(0x00FF00);
const Colour kMagenta(0xFF00FF);
const Colour kCursor = platform::GetSysColour(platform::SystemColour::ButtonHighlight);

// The quads' triangles: the polygons between the walls and the strip markers.
std::vector<DrawCall> QuadTriangles(const RecordingDeviceContext& dc) {
    auto polygons = CallsOf(dc, DrawOp::Polygon);
    if (polygons.size() < 6)
        return {};
    return {polygons.begin() + 3, polygons.end() - 3};
}

size_t CountBrush(const std::vector<DrawCall>& calls, Colour colour) {
    return size_t(std::count_if(calls.begin(), calls.end(),
                                [&](const DrawCall& c) { return c.brush.colour == colour; }));
}

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() : rig(16, 12) {
        rig.FillAll(102.0f); // u = 0.4: 93.6 px up the front face
        rig.view.graph3D = 1;
        rig.view.displayLines = 3;
    }

    std::vector<DrawCall> Paint() {
        dc.Clear();
        rig.graph.Draw(dc, kArea);
        return QuadTriangles(dc);
    }

    GraphRig rig;
    RecordingDeviceContext dc;
};

TEST_F(SurfaceTest, QuadsFromTheBackLineFirstAndLeftToRight) {
    const auto triangles = Paint();
    ASSERT_EQ(triangles.size(), 2u * 15u * 11u);
    // Quad (j 0, q 11): A (297, 169), B (361, 169), C (275, 179), D (339, 179).
    EXPECT_EQ(triangles[0].points, (std::vector<Point>{{297, 169}, {275, 179}, {339, 179}}));
    EXPECT_EQ(triangles[1].points, (std::vector<Point>{{297, 169}, {361, 169}, {339, 179}}));
    // Quad (j 14, q 1), the last: A (980, 272), B (1045, 272), C (958, 282), D (1023, 282).
    EXPECT_EQ(triangles[328].points, (std::vector<Point>{{980, 272}, {958, 282}, {1023, 282}}));
    EXPECT_EQ(triangles[329].points, (std::vector<Point>{{980, 272}, {1045, 272}, {1023, 282}}));
    for (const auto& t : triangles) {
        EXPECT_EQ(t.pen.colour, Colour(0));
        EXPECT_EQ(t.brush.colour, kRed);
    }
    // Each quad's diagonal A → D in the all-lines pen.
    const auto diagonals = LinesIn(dc, kRed);
    ASSERT_EQ(diagonals.size(), 165u);
    EXPECT_EQ(diagonals[0].from, (Point{297, 169}));
    EXPECT_EQ(diagonals[0].to, (Point{339, 179}));
}

TEST_F(SurfaceTest, SingleVisibleLineDrawsNoQuads) {
    rig.graph.CurrentLimits().verticalMinimum = 5.0f;
    rig.graph.CurrentLimits().verticalMaximum = 5.0f;
    EXPECT_TRUE(Paint().empty());
    EXPECT_EQ(dc.Count(DrawOp::Polygon), 6u);
}

TEST_F(SurfaceTest, QuadsWhollyBelowTheDepthMinimumAreSkipped) {
    rig.FillAll(0.0f);
    for (uint32_t x = 0; x < 16; ++x)
        rig.SetValue(x, 11, 102.0f);
    rig.graph.CurrentLimits().depthMinimum = 50.0f;
    // Only the quads between lines 11 and 10 have a corner inside; they are drawn unclipped.
    const auto triangles = Paint();
    ASSERT_EQ(triangles.size(), 30u);
    // A at u = 52/205 on line 11; C and D at u = -50/205 on line 10, below the front face's
    // floor line for that depth but still drawn.
    EXPECT_EQ(triangles[0].points, (std::vector<Point>{{297, 203}, {275, 330}, {339, 330}}));
}

TEST_F(SurfaceTest, ExtremeNodesSaturateInsteadOfOverflowing) {
    // A depth range of 1e-5 puts a cell at 255 some 1.5e7 plot heights up: its quads still
    // have a corner inside, so they are drawn, with the far corners held at 1e9 pixels.
    rig.SetValue(8, 6, 255.0f);
    rig.graph.CurrentLimits().depthMinimum = 102.0f;
    rig.graph.CurrentLimits().depthMaximum = 102.00001f;
    const auto triangles = Paint();
    ASSERT_EQ(triangles.size(), 2u * 15u * 11u);
    const auto far = std::count_if(triangles.begin(), triangles.end(), [](const DrawCall& c) {
        return std::any_of(c.points.begin(), c.points.end(),
                           [](Point p) { return p.y == kPlot.bottom - 1000000000; });
    });
    // The node is A of one quad (both triangles), D of another (both), B and C of two more
    // (one triangle each).
    EXPECT_EQ(far, 6);
}

TEST_F(SurfaceTest, SelectedQuadsTakeTheCursorColours) {
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    rig.view.selY1 = 3;
    rig.view.selY2 = 5;
    const auto triangles = Paint();
    // Both along indices in 2..4 and both lines in 3..5: j 2..3, q 4..5.
    EXPECT_EQ(CountBrush(triangles, kCursor), 8u);
    EXPECT_EQ(LinesIn(dc, kCursor).size(), 4u);
}

TEST_F(SurfaceTest, ZoneOfTheBackLeftCellColoursTheQuad) {
    CSSMapZone& zone = rig.zones.Add();
    zone.x1site = zone.y1site = 6.0f;
    zone.x2site = zone.y2site = 8.0f;
    zone.SetBackground(kGreen);
    const auto triangles = Paint();
    EXPECT_EQ(CountBrush(triangles, kGreen), 18u);
    EXPECT_EQ(LinesIn(dc, kGreen).size(), 9u);
}

TEST_F(SurfaceTest, ZoneWithoutColoursLeavesTheQuads) {
    CSSMapZone& zone = rig.zones.Add();
    zone.x2site = zone.y2site = 15.0f;
    const auto triangles = Paint();
    EXPECT_EQ(CountBrush(triangles, kRed), triangles.size());
}

TEST_F(SurfaceTest, ZoneLookupUsesHorizontalAndVerticalInColumnView) {
    rig.view.rowColumnView = 1; // 12 points along each line, 16 lines
    CSSMapZone& zone = rig.zones.Add();
    zone.x1site = zone.x2site = 6.0f; // horizontal 6: line 6
    zone.y1site = zone.y2site = 2.0f; // vertical 2: along index 2
    zone.SetBackground(kGreen);
    const auto triangles = Paint();
    ASSERT_EQ(triangles.size(), 2u * 11u * 15u);
    EXPECT_EQ(CountBrush(triangles, kGreen), 2u);
    const auto green = std::find_if(triangles.begin(), triangles.end(),
                                    [](const DrawCall& c) { return c.brush.colour == kGreen; });
    EXPECT_EQ(green->points[0], (Point{327, 237})); // node (2, 6) of 12 × 16
}

struct SurfaceMarkerCase {
    uint16_t ssMode;
    size_t cornerEllipses;  // around the flagged node (3, 4), four quads share it
    size_t currentEllipses; // around the current node (7, 6)
};

void PrintTo(const SurfaceMarkerCase& c, std::ostream* os) {
    *os << "ssMode " << c.ssMode;
}

class SurfaceMarkerTest : public SurfaceTest,
                          public ::testing::WithParamInterface<SurfaceMarkerCase> {};

TEST_P(SurfaceMarkerTest, MarkersFollowTheModeWord) {
    rig.host.SetFlags(rig.host.Index(3, 4), 0x01);
    rig.view.cursorX = 7;
    rig.view.cursorY = 6;
    rig.ssMode = GetParam().ssMode;
    Paint();
    // Node (3, 4): x = 55 + trunc(3 × 968/15 + 4 × 242/11) = 336, y = 375 - trunc(93.6 + 41.1).
    const Rect outer{331, 236, 341, 246};
    const Rect inner{332, 237, 340, 245};
    size_t outerCount = 0;
    size_t innerCount = 0;
    for (const auto* e : dc.CallsOf(DrawOp::Ellipse)) {
        if (e->rect == outer) {
            EXPECT_EQ(e->brush.colour, kCursor);
            ++outerCount;
        }
        if (e->rect == inner) {
            EXPECT_EQ(e->brush.colour, kMagenta);
            ++innerCount;
        }
    }
    EXPECT_EQ(outerCount, GetParam().cornerEllipses);
    EXPECT_EQ(innerCount, GetParam().cornerEllipses);
    // Node (7, 6): x = 55 + trunc(451.73 + 132) = 638, y = 375 - trunc(93.6 + 61.64) = 220.
    const Rect current{633, 215, 643, 225};
    const auto currentCount =
        std::count_if(dc.Calls().begin(), dc.Calls().end(), [&](const DrawCall& c) {
            return c.op == DrawOp::Ellipse && c.rect == current;
        });
    EXPECT_EQ(size_t(currentCount), GetParam().currentEllipses);
}

INSTANTIATE_TEST_SUITE_P(
    ModeWords, SurfaceMarkerTest,
    ::testing::Values(SurfaceMarkerCase{0x00, 4, 4}, SurfaceMarkerCase{0x10, 0, 4},
                      SurfaceMarkerCase{0x20, 0, 4}, SurfaceMarkerCase{0x02, 0, 0}),
    [](const auto& info) { return "ssMode_" + std::to_string(info.param.ssMode); });

TEST_F(SurfaceTest, CurrentMarkerRestoresTheAllLinesBrush) {
    rig.view.cursorX = 7;
    rig.view.cursorY = 6;
    Paint();
    const auto& calls = dc.Calls();
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].op != DrawOp::Ellipse || calls[i].rect != Rect{633, 215, 643, 225})
            continue;
        EXPECT_EQ(calls[i].brush.colour, kCursor);
        EXPECT_EQ(calls[i + 1].op, DrawOp::SelectBrush);
        EXPECT_EQ(calls[i + 1].brush.colour, kRed);
    }
}

} // namespace
} // namespace zrk::test
