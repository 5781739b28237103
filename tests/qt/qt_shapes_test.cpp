// Exact pixels of the fills, lines and shapes of QtDeviceContext.
#include "image_probe.h"
#include "qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace platform {
namespace {

using namespace test;

class QtShapesTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;

    // A 40 × 30 surface, 1200 pixels; cases below count against this size.
    QtDeviceContext dc{Size{kWidth, kHeight}};

    const QImage& Image() const { return dc.Image(); }
    // Each case clears to white, so a case's colours never mix with those of an earlier one.
    void Clear() { dc.FillSolidRect({0, 0, kWidth, kHeight}, kWhite); }
    void PenAndBrush(Colour pen, Colour brush) {
        // The last field is the null flag, so this pen and brush both paint.
        dc.SelectPen({pen, 1, false});
        dc.SelectBrush({brush, false});
    }
};

TEST_F(QtShapesTest, StartsWhiteWithTheDefaultPenBrushAndFont) {
    EXPECT_EQ(Image().size(), QSize(kWidth, kHeight));
    EXPECT_EQ(Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(InkBounds(Image()), Rect{});
    EXPECT_EQ(dc.CurrentPen(), (Pen{kBlack, 1, false}));
    EXPECT_EQ(dc.CurrentBrush(), (Brush{kWhite, false}));
    // The font's numbers are compared as given and are not decoded here.
    EXPECT_EQ(dc.CurrentFont(), (Font{u"Arial", 90, false}));
}

TEST_F(QtShapesTest, FillSolidRectCoversLeftToRightMinusOne) {
    struct Case {
        const char* name;
        Rect rect;
        Rect covered;
    };
    // Rects are left, top, right, bottom with right and bottom excluded, so {-5, -5, 3, 2} is
    // clipped to columns 0 to 2 and rows 0 to 1.
    const Case cases[] = {
        {"inside", {3, 4, 10, 7}, {3, 4, 10, 7}},
        {"one pixel", {5, 5, 6, 6}, {5, 5, 6, 6}},
        {"partly off the surface", {-5, -5, 3, 2}, {0, 0, 3, 2}},
        {"the whole int32 plane", {kMin, kMin, kMax, kMax}, {0, 0, kWidth, kHeight}},
        {"no width", {5, 5, 5, 9}, {}},
        {"corners in the other order, as the original platform takes them",
         {9, 9, 5, 5},
         {5, 5, 9, 9}},
        {"off the surface", {kMax - 10, 0, kMax, 10}, {}},
    };
    for (const auto& c : cases) {
        Clear();
        dc.FillSolidRect(c.rect, kRed);
        EXPECT_EQ(PixelsOf(Image(), kRed), PixelsIn(c.covered)) << c.name;
    }
}

TEST_F(QtShapesTest, Draw3dRectStopsTheTopLeftEdgesOneShortOfTheFarCorners) {
    // The top-left colour draws the top row from x 2 to 5 and the left column from y 3 to 5; the
    // bottom-right colour draws x = 6 and y = 6 in full, corners included.
    dc.Draw3dRect({2, 3, 7, 7}, kRed, kBlue); // pixels x 2..6, y 3..6
    const PixelSet topLeft{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}, {2, 5}};
    const PixelSet bottomRight{{6, 3}, {6, 4}, {6, 5}, {6, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
    EXPECT_EQ(PixelsOf(Image(), kRed), topLeft);
    EXPECT_EQ(PixelsOf(Image(), kBlue), bottomRight);

    // The graph's strip separator: two pixels high.
    Clear();
    dc.Draw3dRect({10, 20, 15, 22}, kRed, kBlue);
    // For a box two pixels high, red is only row 20 from x 10 to 13; blue takes x = 14 on row 20
    // and all of row 21.
    EXPECT_EQ(PixelsOf(Image(), kRed), PixelsIn({10, 20, 14, 21}));
    EXPECT_EQ(PixelsOf(Image(), kBlue),
              Without(PixelsIn({10, 20, 15, 22}), PixelsIn({10, 20, 14, 21})));

    Clear();
    // In a one-pixel box the top-left edges have length 0, so only the bottom-right colour lands.
    dc.Draw3dRect({5, 5, 6, 6}, kRed, kBlue);
    EXPECT_EQ(PixelsOf(Image(), kBlue), (PixelSet{{5, 5}}));
    EXPECT_TRUE(PixelsOf(Image(), kRed).empty());
}

TEST_F(QtShapesTest, LineToLightsTheDiamondPixelsAndLeavesOutTheEndPixel) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        PixelSet pixels;
    };
    // The end pixel is never lit, so every line of four steps lights exactly four pixels.
    const std::vector<Case> cases = {
        {"right", {2, 2}, {6, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"left", {6, 2}, {2, 2}, {{6, 2}, {5, 2}, {4, 2}, {3, 2}}},
        {"down", {2, 2}, {2, 6}, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {"up", {2, 6}, {2, 2}, {{2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {"down-right", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"up-left", {5, 5}, {1, 1}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        {"down-left", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        {"up-right", {1, 5}, {5, 1}, {{1, 5}, {2, 4}, {3, 3}, {4, 2}}},
        {"shallow, rounded to nearest", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        // Halfway between two rows the upper pixel is lit, whichever way the line runs.
        {"shallow tie, left to right", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {"shallow tie, right to left", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        // Halfway between two columns the left pixel is lit.
        {"steep tie, downward", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {"steep tie, upward", {1, 4}, {0, 0}, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
        {"zero length", {3, 3}, {3, 3}, {}},
    };
    dc.SelectPen({kRed, 1, false});
    for (const auto& c : cases) {
        Clear();
        dc.MoveTo(c.from);
        dc.LineTo(c.to);
        EXPECT_EQ(PixelsOf(Image(), kRed), c.pixels) << c.name;
    }
}

TEST_F(QtShapesTest, LineToMovesThePositionAndANullPenOnlyMoves) {
    dc.SelectPen({kRed, 1, false});
    dc.MoveTo({2, 2});
    dc.LineTo({5, 2});
    // The first LineTo left out (5, 2); this one starts there and lights it.
    dc.LineTo({5, 4}); // continues from the previous end, which it now draws
    EXPECT_EQ(PixelsOf(Image(), kRed), (PixelSet{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}}));

    // A null pen draws nothing but still moves the position to (5, 20), so the blue line starts
    // from there.
    dc.SelectPen({kBlue, 1, true});
    dc.LineTo({5, 20});
    dc.SelectPen({kBlue, 1, false});
    dc.LineTo({8, 20});
    EXPECT_EQ(PixelsOf(Image(), kBlue), (PixelSet{{5, 20}, {6, 20}, {7, 20}}));
}

TEST_F(QtShapesTest, LinesWithFarOffEndsDrawTheirVisiblePixels) {
    dc.SelectPen({kRed, 1, false});
    dc.MoveTo({kMin, 5});
    // The line spans the whole int32 range, yet only row 5's 40 surface pixels may be lit.
    dc.LineTo({kMax, 5});
    EXPECT_EQ(PixelsOf(Image(), kRed), PixelsIn({0, 5, kWidth, 6}));

    // Longer than 2^31 pixels along its major axis: y = x exactly.
    Clear();
    dc.MoveTo({kMin, kMin});
    // From kMin to kMax the major axis is 2^32 − 1 long, so the slope must stay exact for y = x to
    // hold on all 30 rows.
    dc.LineTo({kMax, kMax});
    PixelSet diagonal;
    for (int i = 0; i < kHeight; ++i) {
        diagonal.insert({i, i});
    }
    EXPECT_EQ(PixelsOf(Image(), kRed), diagonal);

    Clear();
    dc.MoveTo({-1000, 100});
    // Row 100 lies below a surface 30 rows high, so nothing is lit.
    dc.LineTo({1000, 100});
    EXPECT_EQ(InkBounds(Image()), Rect{});
}

TEST_F(QtShapesTest, PolylineLeavesOutItsLastPointAndKeepsThePosition) {
    dc.SelectPen({kRed, 1, false});
    dc.MoveTo({30, 20});
    const Point points[] = {{1, 1}, {5, 1}, {5, 5}};
    // The polyline starts at its first point, not at (30, 20), and leaves (5, 5) unlit.
    dc.Polyline(points);
    EXPECT_EQ(PixelsOf(Image(), kRed),
              (PixelSet{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}));

    dc.SelectPen({kBlue, 1, false});
    // The position stays where MoveTo put it, so this line runs from (30, 20) and lights x 30 and
    // 31.
    dc.LineTo({32, 20});
    EXPECT_EQ(PixelsOf(Image(), kBlue), (PixelSet{{30, 20}, {31, 20}}));
}

TEST_F(QtShapesTest, RectangleOutlinesInsideItsBoxAndFillsTheRest) {
    const Rect box{2, 2, 8, 7};
    const PixelSet all = PixelsIn(box);
    // A 1-pixel pen fills a frame of 6 × 5 − 4 × 3 = 18 pixels inside the box.
    const PixelSet interior = PixelsIn({3, 3, 7, 6});
    const PixelSet frame = Without(all, interior);

    PenAndBrush(kRed, kBlue);
    dc.Rectangle(box);
    EXPECT_EQ(PixelsOf(Image(), kRed), frame);
    EXPECT_EQ(PixelsOf(Image(), kBlue), interior);

    Clear();
    dc.SelectPen({kRed, 1, true});
    dc.Rectangle(box);
    EXPECT_EQ(PixelsOf(Image(), kBlue), all) << "null pen: the brush covers the box";

    Clear();
    PenAndBrush(kRed, kBlue);
    dc.SelectBrush({kBlue, true});
    dc.Rectangle(box);
    EXPECT_EQ(PixelsOf(Image(), kRed), frame);
    // The white count is 1200 − 18 = 1182, so the inside stays unpainted.
    EXPECT_EQ(PixelsOf(Image(), kWhite).size(), size_t(kWidth * kHeight) - frame.size())
        << "null brush: the inside stays";

    Clear();
    PenAndBrush(kRed, kBlue);
    dc.SelectPen({kRed, 2, false});
    dc.Rectangle(box);
    // A 2-pixel pen leaves an inside of only x 4 to 5 on row 4.
    EXPECT_EQ(PixelsOf(Image(), kBlue), PixelsIn({4, 4, 6, 5})) << "a 2-pixel frame inside";
    EXPECT_EQ(PixelsOf(Image(), kRed), Without(all, PixelsIn({4, 4, 6, 5})));
}

TEST_F(QtShapesTest, EllipseMarkerIsARingAroundASquareInsideItsBox) {
    // The graph's point marker: Ellipse over (x-3, y-3, x+3, y+3), here x = y = 13.
    PenAndBrush(kRed, kBlue);
    dc.Ellipse({10, 10, 16, 16});
    // A 6 × 6 box has a 4 × 4 inside and a ring of 16 pixels with its four corners unlit.
    const PixelSet inside = PixelsIn({11, 11, 15, 15});
    PixelSet ring;
    for (int i = 11; i < 15; ++i) {
        ring.insert({i, 10});
        ring.insert({i, 15});
        ring.insert({10, i});
        ring.insert({15, i});
    }
    EXPECT_EQ(PixelsOf(Image(), kBlue), inside);
    EXPECT_EQ(PixelsOf(Image(), kRed), ring);

    Clear();
    dc.SelectPen({kRed, 1, true});
    dc.Ellipse({10, 10, 16, 16});
    PixelSet all = ring;
    all.insert(inside.begin(), inside.end());
    EXPECT_EQ(PixelsOf(Image(), kBlue), all) << "null pen: the brush covers the whole shape";

    Clear();
    PenAndBrush(kRed, kBlue);
    dc.SelectBrush({kBlue, true});
    dc.Ellipse({10, 10, 16, 16});
    EXPECT_EQ(PixelsOf(Image(), kRed), ring);
    EXPECT_TRUE(PixelsOf(Image(), kBlue).empty()) << "null brush";
}

// A pixel belongs to the ellipse when its centre does, so a box far longer than it is wide
// may leave its ends unlit; circles and the boxes below reach every side.
TEST_F(QtShapesTest, EllipseTouchesEverySideOfItsBoxAndNoMore) {
    // These boxes include ones taller than wide and wider than tall, and each must be reached on
    // all four sides.
    const Rect boxes[] = {{4, 4, 14, 12}, {20, 3, 27, 10}, {2, 20, 12, 26}, {30, 10, 36, 28}};
    PenAndBrush(kRed, kBlue);
    for (const Rect& box : boxes) {
        Clear();
        dc.Ellipse(box);
        EXPECT_EQ(InkBounds(Image()), box) << box.left << "," << box.top;
    }
    Clear();
    // The swapped corners must give the same bounds as {4, 4, 14, 12}.
    dc.Ellipse({14, 12, 4, 4}); // corners in the other order
    EXPECT_EQ(InkBounds(Image()), (Rect{4, 4, 14, 12}));
}

TEST_F(QtShapesTest, WidePenOutlinesTheEllipseInsideItsBox) {
    PenAndBrush(kRed, kBlue);
    dc.SelectPen({kRed, 2, false});
    dc.Ellipse({10, 10, 20, 20});
    EXPECT_EQ(InkBounds(Image()), (Rect{10, 10, 20, 20}));
    // Across the middle row: two pen pixels at each end, brush between.
    for (int x = 10; x < 20; ++x) {
        // On row 15, x 10, 11, 18 and 19 are pen and x 12 to 17 are brush.
        const bool pen = x < 12 || x >= 18;
        EXPECT_EQ(At(Image(), x, 15), pen ? kRed : kBlue) << x;
    }
}

TEST_F(QtShapesTest, EllipseCutByTheSurfaceEdgeHasNoOutlineAlongTheEdge) {
    PenAndBrush(kRed, kBlue);
    // Only rows 0 to 19 of the box fall on the surface.
    dc.Ellipse({0, -20, 40, 20}); // lower half visible
    // The top surface edge cuts the shape, and brush, not an outline, shows there.
    EXPECT_EQ(At(Image(), 20, 0), kBlue);
    EXPECT_EQ(At(Image(), 20, 19), kRed);
    EXPECT_EQ(At(Image(), 20, 20), kWhite);
}

TEST_F(QtShapesTest, PolygonFillsByCentresAndOutlinesEveryEdge) {
    const Point square[] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    PenAndBrush(kRed, kBlue);
    dc.Polygon(square);
    const PixelSet interior = PixelsIn({3, 3, 10, 10});
    EXPECT_EQ(PixelsOf(Image(), kBlue), interior);
    EXPECT_EQ(PixelsOf(Image(), kRed), Without(PixelsIn({2, 2, 11, 11}), interior))
        << "the outline runs through every vertex";

    Clear();
    dc.SelectPen({kRed, 1, true});
    dc.Polygon(square);
    // Without a pen the fill covers only x and y from 2 to 9, an 8 × 8 block.
    EXPECT_EQ(PixelsOf(Image(), kBlue), PixelsIn({2, 2, 10, 10}))
        << "without a pen the right and bottom edges stay outside";

    // Edges crossing rows between pixel centres: a pixel is inside when its centre is.
    struct Case {
        const char* name;
        std::vector<Point> points;
        PixelSet pixels;
    };
    // The fill matches sampling at integer coordinates. In the first triangle, row 1's edge is at
    // x = 10/3, so x 0 to 3 are lit; in the second, row 1 starts at x = 5/3, so x 2 to 4 are lit.
    const Case triangles[] = {
        {"slope on the right",
         {{0, 0}, {5, 0}, {0, 3}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}}},
        {"slope on the left",
         {{0, 0}, {5, 0}, {5, 3}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}},
    };
    for (const auto& c : triangles) {
        Clear();
        dc.Polygon(c.points);
        EXPECT_EQ(PixelsOf(Image(), kBlue), c.pixels) << c.name;
    }

    Clear();
    PenAndBrush(kRed, kBlue);
    dc.SelectBrush({kBlue, true});
    dc.Polygon(square);
    EXPECT_TRUE(PixelsOf(Image(), kBlue).empty()) << "null brush";
    EXPECT_EQ(PixelsOf(Image(), kRed).size(), 32u);
}

TEST_F(QtShapesTest, PolygonUsesTheAlternateRule) {
    dc.SelectPen({kRed, 1, true});
    dc.SelectBrush({kBlue, false});
    // A star in one stroke: its centre is enclosed twice, so it stays empty.
    const Point star[] = {{20, 1}, {28, 28}, {6, 10}, {34, 10}, {12, 28}};
    // Under the alternate rule the centre is crossed twice, so it stays white while the points are
    // filled.
    dc.Polygon(star);
    EXPECT_EQ(At(Image(), 20, 15), kWhite) << "centre";
    EXPECT_EQ(At(Image(), 20, 6), kBlue) << "top point";
    EXPECT_EQ(At(Image(), 9, 11), kBlue) << "left point";
}

TEST_F(QtShapesTest, PolygonWithExtremeVerticesFillsTheVisiblePart) {
    dc.SelectPen({kRed, 1, true});
    dc.SelectBrush({kBlue, false});
    // With vertices at the extremes of int32, the triangle covers the whole surface, so all 1200
    // pixels must be brush.
    const Point huge[] = {{kMin, kMin}, {kMax, kMin}, {0, kMax}};
    dc.Polygon(huge);
    EXPECT_EQ(PixelsOf(Image(), kBlue).size(), size_t(kWidth * kHeight));
}

} // namespace
} // namespace platform
