// The 3D surface: node projection, quad order and skipping, selection and zone colours, corner
// and current-cell markers by the mode word, and the opt-in shading. With a 16 × 12 map the
// grid has 15 × 11 quads; the first three polygons are the box walls and the last three the
// strip's markers. Each quad is two triangles filled without a pen, then its outline C, A, B,
// D, C as one black polyline.
#include "graph/surface_shading.h"
#include "graph_printers.h"
#include "graph_rig.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// The quads' outlines: the five-point polylines (the scales' ticks have fewer points).
std::vector<DrawCall> QuadOutlines(const RecordingDeviceContext& dc) {
    std::vector<DrawCall> outlines;
    for (const auto* call : dc.CallsOf(DrawOp::Polyline))
        if (call->points.size() == 5)
            outlines.push_back(*call);
    return outlines;
}

size_t CountBlackOutlines(const RecordingDeviceContext& dc) {
    const auto outlines = QuadOutlines(dc);
    return size_t(std::count_if(outlines.begin(), outlines.end(), [](const DrawCall& c) {
        return c.pen == platform::Pen{Colour(0), 1, false};
    }));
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
        EXPECT_TRUE(t.pen.null);
        EXPECT_EQ(t.brush.colour, kRed);
        EXPECT_TRUE(t.antialiasing);
    }
    // Each quad outlined in black after its triangles, around C, A, B, D; no diagonal.
    const auto outlines = QuadOutlines(dc);
    ASSERT_EQ(outlines.size(), 165u);
    EXPECT_EQ(outlines[0].points,
              (std::vector<Point>{{275, 179}, {297, 169}, {361, 169}, {339, 179}, {275, 179}}));
    EXPECT_EQ(CountBlackOutlines(dc), 165u);
    EXPECT_TRUE(LinesIn(dc, kRed).empty());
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
    EXPECT_EQ(CountBlackOutlines(dc), 165u) << "selected quads are outlined in black too";
}

TEST_F(SurfaceTest, ZoneOfTheBackLeftCellColoursTheQuad) {
    CSSMapZone& zone = rig.zones.Add();
    zone.x1site = zone.y1site = 6.0f;
    zone.x2site = zone.y2site = 8.0f;
    zone.SetBackground(kGreen);
    const auto triangles = Paint();
    EXPECT_EQ(CountBrush(triangles, kGreen), 18u);
    EXPECT_EQ(CountBlackOutlines(dc), 165u);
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

TEST(SurfaceShadingTest, RampRunsFromBlueToRedAndHoldsItsEnds) {
    const Colour low = HeightRampColour(0.0f);
    const Colour high = HeightRampColour(1.0f);
    EXPECT_GT(low.Blue(), low.Red());
    EXPECT_GT(high.Red(), high.Blue());
    EXPECT_EQ(HeightRampColour(-3.0f), low);
    EXPECT_EQ(HeightRampColour(7.0f), high);
    EXPECT_EQ(HeightRampColour(std::nanf("")), low);
    // Middle: green ahead of red and blue; three quarters: yellow (red and green ahead).
    const Colour middle = HeightRampColour(0.5f);
    EXPECT_GT(middle.Green(), middle.Red());
    EXPECT_GT(middle.Green(), middle.Blue());
    const Colour upper = HeightRampColour(0.75f);
    EXPECT_GT(std::min(upper.Red(), upper.Green()), upper.Blue() + 100);
    // Neighbouring heights differ by little: no bands.
    for (int i = 0; i < 100; ++i) {
        const Colour a = HeightRampColour(i / 100.0f);
        const Colour b = HeightRampColour((i + 1) / 100.0f);
        EXPECT_LE(std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
                      std::abs(a.Blue() - b.Blue()),
                  24)
            << i;
    }
}

TEST(SurfaceShadingTest, SlopesTurnedToTheViewerAreBrighter) {
    auto light = [](std::array<float, 4> u) {
        return PatchLight({u, 64.0, 50.0, 230.0}); // back-left, back-right, front-left, front-right
    };
    const double flat = light({0.4f, 0.4f, 0.4f, 0.4f});
    EXPECT_GT(flat, 0.45);
    EXPECT_LT(flat, 1.0);
    EXPECT_EQ(light({0.9f, 0.9f, 0.9f, 0.9f}), flat) << "height alone does not light";
    EXPECT_GT(light({0.5f, 0.5f, 0.3f, 0.3f}), flat) << "rising toward the back faces the viewer";
    EXPECT_LT(light({0.3f, 0.3f, 0.5f, 0.5f}), flat) << "falling toward the back";
    EXPECT_LT(light({0.3f, 0.5f, 0.3f, 0.5f}), light({0.5f, 0.3f, 0.5f, 0.3f}))
        << "the light comes from the right";
    // Turned fully away: the ambient share, never darker.
    EXPECT_DOUBLE_EQ(light({0.0f, 0.0f, 40.0f, 40.0f}), 0.45);
    EXPECT_EQ(LitColour(Colour::Rgb(200, 100, 0), 0.5), Colour::Rgb(100, 50, 0));
    EXPECT_EQ(LitColour(Colour::Rgb(200, 100, 0), 1.0), Colour::Rgb(200, 100, 0));
}

TEST_F(SurfaceTest, ShadingIsOffAtStartAndColoursQuadsByHeightAndLight) {
    EXPECT_FALSE(rig.graph.SurfaceShading());
    // Rising along the lines: each column of quads at its own height, all with one slope.
    for (uint32_t x = 0; x < 16; ++x)
        for (uint32_t y = 0; y < 12; ++y)
            rig.SetValue(x, y, 20.0f + 14.0f * float(x));
    rig.graph.SetSurfaceShading(true);
    const auto triangles = Paint();
    ASSERT_EQ(triangles.size(), 2u * 15u * 11u);
    EXPECT_EQ(CountBrush(triangles, kRed), 0u);
    // Both triangles of a quad, and the quads of one column, share the colour; the columns
    // differ from each other.
    std::vector<Colour> columns;
    for (size_t j = 0; j < 15; ++j) {
        columns.push_back(triangles[2 * j].brush.colour);
        EXPECT_EQ(triangles[2 * j + 1].brush.colour, columns.back()) << j;
        EXPECT_EQ(triangles[2 * (15 * 10 + j)].brush.colour, columns.back()) << j;
    }
    std::sort(columns.begin(), columns.end(),
              [](Colour a, Colour b) { return a.Value() < b.Value(); });
    EXPECT_EQ(std::unique(columns.begin(), columns.end()), columns.end());
    EXPECT_EQ(CountBlackOutlines(dc), 165u) << "the mesh is kept";

    rig.graph.SetSurfaceShading(false);
    EXPECT_EQ(CountBrush(Paint(), kRed), 330u);
}

TEST_F(SurfaceTest, ShadedSelectionAndZonesKeepTheirColoursLit) {
    rig.graph.SetSurfaceShading(true);
    rig.view.selX1 = 2;
    rig.view.selX2 = 4;
    rig.view.selY1 = 3;
    rig.view.selY2 = 5;
    CSSMapZone& zone = rig.zones.Add();
    zone.x1site = zone.y1site = 8.0f;
    zone.x2site = zone.y2site = 9.0f;
    zone.SetBackground(kGreen);
    const auto triangles = Paint();
    size_t grey = 0;
    size_t green = 0;
    for (const auto& t : triangles) {
        const Colour c = t.brush.colour;
        grey += c.Red() == c.Green() && c.Green() == c.Blue() && c.Red() > 100;
        green += c.Red() == 0 && c.Blue() == 0 && c.Green() > 100;
    }
    EXPECT_EQ(grey, 8u) << "the selection's white, in the flat map's light";
    EXPECT_EQ(green, 8u);
}

} // namespace
} // namespace zrk::test
