// Antialiasing in QtDeviceContext: what it smooths (oblique lines, polygon outlines, ellipses)
// and the pixel rules it keeps (steps, end pixel, boxes, sharp fills).
#include "image_probe.h"
#include "qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

using namespace test;

// How much of a pixel a black pen covers on white (0 white, 1 black).
double Darkness(Colour c) {
    // Reads only the red channel: a black pen blended over white keeps all three channels equal,
    // so red alone gives the covered share. A red value of 191, for example, gives 1 - 191/255,
    // about 0.25.
    return 1.0 - c.Red() / 255.0;
}

// Each test gets a 40 by 30 surface with antialiasing switched on in the constructor. The tests
// that draw before calling Clear rely on the surface starting white.
class QtSmoothTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;

    QtSmoothTest() { dc.SetAntialiasing(true); }

    const QImage& Image() const { return dc.Image(); }
    // Drawing adds to what is already there, so each case in a loop repaints the whole surface
    // white first.
    void Clear() { dc.FillSolidRect({0, 0, kWidth, kHeight}, kWhite); }
    // Every pixel that is not exactly white, fully or partly covered alike. Comparing it with the
    // pixels of one solid colour shows whether any blended pixel exists.
    PixelSet Ink() const {
        return Without(PixelsIn({0, 0, kWidth, kHeight}), PixelsOf(Image(), kWhite));
    }
    // Goes through the current position. The tests show that LineTo leaves out the end pixel.
    void Line(Point from, Point to) {
        dc.MoveTo(from);
        dc.LineTo(to);
    }

    // A member initialiser runs before the constructor body, so the context already exists when
    // SetAntialiasing is called.
    QtDeviceContext dc{Size{kWidth, kHeight}};
};

// Horizontal and vertical lines in both directions, both 45-degree diagonals and a zero-length
// line. Each must match a sharp context pixel for pixel and leave no partly covered pixel.
TEST_F(QtSmoothTest, StraightAndDiagonalLinesKeepTheirSharpPixels) {
    const std::pair<Point, Point> lines[] = {
        {{2, 2}, {30, 2}},  {{30, 4}, {2, 4}},  {{3, 1}, {3, 25}}, {{5, 25}, {5, 1}},
        {{1, 1}, {20, 20}}, {{20, 1}, {1, 20}}, {{3, 3}, {3, 3}},
    };
    // Antialiasing is never switched on for this context, and it is off by default, so it draws
    // the sharp reference for each line.
    QtDeviceContext sharp(Size{kWidth, kHeight});
    dc.SelectPen({kRed, 1, false});
    sharp.SelectPen({kRed, 1, false});
    for (const auto& [from, to] : lines) {
        Clear();
        sharp.FillSolidRect({0, 0, kWidth, kHeight}, kWhite);
        Line(from, to);
        sharp.MoveTo(from);
        sharp.LineTo(to);
        EXPECT_EQ(PixelsOf(Image(), kRed), PixelsOf(sharp.Image(), kRed))
            << from.x << "," << from.y << " -> " << to.x << "," << to.y;
        // If Ink holds nothing beyond the red pixels, no tinted pixel was drawn anywhere.
        EXPECT_EQ(Ink(), PixelsOf(Image(), kRed)) << "no partly covered pixels";
    }
}

TEST_F(QtSmoothTest, ObliqueLineSharesEachStepBetweenTheTwoPixelsBesideIt) {
    struct Case {
        Point from;
        Point to;
    };
    const Case cases[] = {
        {{2, 3}, {32, 14}}, {{32, 14}, {2, 3}}, {{4, 2}, {11, 27}}, {{30, 25}, {9, 20}}};
    dc.SelectPen({kBlack, 1, false});
    for (const auto& c : cases) {
        Clear();
        Line(c.from, c.to);
        // The axis with the larger extent is the one the line steps along, and a tie goes to x.
        // For (2,3) to (32,14), dx 30 is larger than dy 11, so the line is x-major with 30 steps
        // and sign +1.
        const bool xMajor = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
        const int steps = xMajor ? std::abs(c.to.x - c.from.x) : std::abs(c.to.y - c.from.y);
        const int sign = (xMajor ? c.to.x - c.from.x : c.to.y - c.from.y) > 0 ? 1 : -1;
        EXPECT_EQ(At(Image(), c.from.x, c.from.y), kBlack) << "the first pixel is whole";
        EXPECT_EQ(At(Image(), c.to.x, c.to.y), kWhite) << "the end pixel is left out";
        // The bound includes step == steps, the end pixel's column or row, whose summed darkness
        // must be zero.
        for (int step = 0; step <= steps; ++step) {
            // Everything the step lights across the line: one pixel's worth, close to the
            // exact line.
            const int along = (xMajor ? c.from.x : c.from.y) + step * sign;
            // The line's exact position across the stepping axis, found by linear interpolation.
            // For the first case at step 15 it is 3 + 15/30 * 11 = 8.5, so rows 8 and 9 share the
            // coverage.
            const double exact =
                (xMajor ? c.from.y : c.from.x) +
                double(step) / steps * (xMajor ? c.to.y - c.from.y : c.to.x - c.from.x);
            double sum = 0.0;
            // Scans the whole column (x-major) or row (y-major) at this step, so no lit pixel can
            // escape the check.
            for (int across = 0; across < (xMajor ? kHeight : kWidth); ++across) {
                const Colour pixel =
                    xMajor ? At(Image(), along, across) : At(Image(), across, along);
                if (pixel == kWhite)
                    continue;
                EXPECT_LT(std::abs(across - exact), 1.0) << "step " << step;
                sum += Darkness(pixel);
            }
            // The tolerance of 0.02 allows for rounding in 8-bit blending. The end step must sum
            // to about zero because the end pixel is left out.
            EXPECT_NEAR(sum, step < steps ? 1.0 : 0.0, 0.02) << "step " << step;
        }
    }
}

TEST_F(QtSmoothTest, LinesWithFarOffEndsDrawTheirVisiblePart) {
    dc.SelectPen({kBlack, 1, false});
    // Crosses the surface at y = 14.5 (+ a hair): every column shared by rows 14 and 15.
    Line({kMin, 0}, {kMax, 29});
    // The ink lies only on rows 14 and 15, across all 40 columns, with no rounding onto a third
    // row.
    EXPECT_EQ(InkBounds(Image()), (Rect{0, 14, kWidth, 16}));
    for (int x = 0; x < kWidth; ++x)
        EXPECT_NEAR(Darkness(At(Image(), x, 14)) + Darkness(At(Image(), x, 15)), 1.0, 0.02) << x;
    Clear();
    Line({-1000, -500}, {1000, 500}); // through (0, 0) and (38, 19)
    EXPECT_EQ(At(Image(), 0, 0), kBlack);
    EXPECT_EQ(At(Image(), 38, 19), kBlack);
    // The line is y = x/2. At x = 39, y is 19.5, so rows 19 and 20 share that column, which makes
    // the bottom bound 21.
    EXPECT_EQ(InkBounds(Image()), (Rect{0, 0, kWidth, 21}));
}

TEST_F(QtSmoothTest, JoinedSegmentsDrawTheirSharedPointOnce) {
    dc.SelectPen({kBlack, 1, false});
    const Point points[] = {{2, 2}, {12, 7}, {22, 3}};
    dc.Polyline(points);
    // The shared vertex is the second segment's first pixel, so it is drawn whole. The first
    // segment leaves it out as its end pixel.
    EXPECT_EQ(At(Image(), 12, 7), kBlack) << "drawn by the second segment alone, whole";
    EXPECT_EQ(At(Image(), 22, 3), kWhite);
    Clear();
    dc.MoveTo(points[0]);
    dc.LineTo(points[1]);
    dc.LineTo(points[2]);
    // Image() refers to the live surface that Clear repaints, so copy() is needed to keep a
    // separate snapshot.
    const QImage byLines = Image().copy();
    Clear();
    dc.Polyline(points);
    // A polyline must match chained LineTo calls exactly, including which end pixels are left out.
    EXPECT_EQ(Image(), byLines);
}

TEST_F(QtSmoothTest, SmoothingIsSavedWithTheStateAndOffByDefault) {
    QtDeviceContext fresh(Size{4, 4});
    EXPECT_FALSE(fresh.Antialiasing());
    // Saving before switching antialiasing off is what lets RestoreState bring it back.
    dc.SaveState();
    dc.SetAntialiasing(false);
    dc.SelectPen({kBlack, 1, false});
    Line({2, 3}, {32, 14});
    EXPECT_EQ(Ink(), PixelsOf(Image(), kBlack)) << "sharp";
    dc.RestoreState();
    EXPECT_TRUE(dc.Antialiasing());
    Clear();
    Line({2, 3}, {32, 14});
    // More ink than pure black pixels means some pixels are blended.
    EXPECT_GT(Ink().size(), PixelsOf(Image(), kBlack).size()) << "smooth again";
}

TEST_F(QtSmoothTest, EllipseStaysInItsBoxWithAWholeCentreAndSoftEdges) {
    // Rects are left, top, right, bottom, with right and bottom exclusive. That is why the ink
    // bounds equal the box and why mirroring uses left + right - 1.
    const Rect boxes[] = {{10, 10, 16, 16}, {4, 4, 14, 12}, {20, 3, 27, 10}, {2, 14, 30, 28}};
    dc.SelectPen({kRed, 1, false});
    dc.SelectBrush({kBlue, false});
    for (const Rect& box : boxes) {
        Clear();
        dc.Ellipse(box);
        const std::string name = std::to_string(box.left) + "," + std::to_string(box.top);
        EXPECT_EQ(InkBounds(Image()), box) << name;
        // For box {4,4,14,12} the centre is (9,8). Integer division rounds down when the width or
        // height is odd.
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        EXPECT_EQ(At(Image(), cx, cy), kBlue) << name;
        // Mirror images left to right and top to bottom.
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                // For box 10..16, x = 10 mirrors to 15.
                const int mx = box.left + box.right - 1 - x;
                const int my = box.top + box.bottom - 1 - y;
                EXPECT_EQ(At(Image(), x, y), At(Image(), mx, y)) << name;
                EXPECT_EQ(At(Image(), x, y), At(Image(), x, my)) << name;
            }
        }
        // Pixels that are pure pen or pure brush. The ink must exceed them, so some edge pixels
        // are blended.
        const size_t solid = PixelsOf(Image(), kRed).size() + PixelsOf(Image(), kBlue).size();
        EXPECT_LT(solid, Ink().size()) << name << ": the edge is blended";
    }
}

TEST_F(QtSmoothTest, EllipseWithANullPenOrBrush) {
    // With the pen's last field set, no red appears, yet the blue fill still reaches the full box.
    dc.SelectPen({kRed, 1, true});
    dc.SelectBrush({kBlue, false});
    dc.Ellipse({10, 10, 20, 20});
    EXPECT_TRUE(PixelsOf(Image(), kRed).empty());
    EXPECT_EQ(At(Image(), 15, 15), kBlue);
    EXPECT_EQ(InkBounds(Image()), (Rect{10, 10, 20, 20}));

    Clear();
    dc.SelectPen({kRed, 1, false});
    dc.SelectBrush({kBlue, true});
    dc.Ellipse({10, 10, 20, 20});
    EXPECT_EQ(At(Image(), 15, 15), kWhite) << "the inside stays";
    EXPECT_TRUE(PixelsOf(Image(), kBlue).empty());
    // On the left side of the box, red stays 255 while green drops below 64. Red blended over
    // white gives exactly this, and a low green means the pen covers most of the pixel.
    EXPECT_EQ(At(Image(), 10, 15).Red(), 255);
    EXPECT_LT(At(Image(), 10, 15).Green(), 64)
        << "the ring's pixel on the box's side: nearly all pen";

    // Cut by the surface's top edge: no ring along it.
    Clear();
    dc.SelectBrush({kBlue, false});
    // The box's centre lies on row 0, so only the lower half shows. (20,0) stays blue because the
    // cut edge gets no ring, (20,19) is the ring, and row 20 lies outside the box.
    dc.Ellipse({0, -20, 40, 20});
    EXPECT_EQ(At(Image(), 20, 0), kBlue);
    EXPECT_EQ(At(Image(), 20, 19), kRed);
    EXPECT_EQ(At(Image(), 20, 20), kWhite);
}

// Coverage depends only on the box's size and the pen: the same marker anywhere, whole or cut
// by the surface's edge, is the same picture; another pen width is another ring.
TEST_F(QtSmoothTest, EllipsesOfOneSizeLookAlikeWhereverTheyAre) {
    dc.SelectPen({kRed, 1, false});
    dc.SelectBrush({kBlue, false});
    dc.Ellipse({20, 10, 30, 18});
    // A 10 by 8 reference picture of the box, copied before the surface is cleared.
    const QImage whole = Image().copy(20, 10, 10, 8);
    // (-4,5) and (33,-3) hang off the surface's left, right and top edges, so only their visible
    // part is compared.
    for (const Point at : {Point{2, 3}, Point{25, 20}, Point{-4, 5}, Point{33, -3}}) {
        Clear();
        dc.Ellipse({at.x, at.y, at.x + 10, at.y + 8});
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int sx = at.x + x;
                const int sy = at.y + y;
                if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight)
                    continue;
                EXPECT_EQ(At(Image(), sx, sy), At(whole, x, y)) << at.x << "," << at.y;
            }
        }
    }
    Clear();
    // A 2-pixel pen must change the picture. Its inner pixel at (21,14) is drawn fully red.
    dc.SelectPen({kRed, 2, false});
    dc.Ellipse({20, 10, 30, 18});
    EXPECT_NE(Image().copy(20, 10, 10, 8), whole) << "a wider ring";
    EXPECT_EQ(At(Image(), 21, 14), kRed);
}

TEST_F(QtSmoothTest, PolygonFillsStaySharpSoNeighboursLeaveNoSeam) {
    // Two triangles sharing an oblique edge cover their quad exactly, as sharp fills do.
    const Point a{3, 2}, b{35, 6}, c{5, 27}, d{30, 24};
    // Both triangles share the oblique edge from a to d.
    const std::vector<Point> acd = {a, c, d};
    const std::vector<Point> abd = {a, b, d};
    // With the pen's last field set, no red appears, so only the fills are compared.
    dc.SelectPen({kRed, 1, true});
    dc.SelectBrush({kBlue, false});
    dc.Polygon(acd);
    dc.Polygon(abd);
    QtDeviceContext sharp(Size{kWidth, kHeight});
    sharp.SelectPen({kRed, 1, true});
    sharp.SelectBrush({kBlue, false});
    sharp.Polygon(acd);
    sharp.Polygon(abd);
    // With antialiasing on, the fills must still match the sharp context exactly, so the shared
    // edge leaves no seam.
    EXPECT_EQ(Image(), sharp.Image());
    EXPECT_EQ(Ink(), PixelsOf(Image(), kBlue));

    // With a pen the oblique edges are smooth lines over the sharp fill.
    Clear();
    dc.SelectPen({kBlack, 1, false});
    dc.Polygon(acd);
    EXPECT_EQ(At(Image(), a.x, a.y), kBlack);
    EXPECT_EQ(At(Image(), 12, 20), kBlue) << "inside";
    size_t blended = 0;
    // Counts the pixels that are neither pen nor brush colour, meaning the blended pixels along
    // the smoothed outline.
    for (const auto& [x, y] : Ink()) {
        const Colour p = At(Image(), x, y);
        blended += p != kBlack && p != kBlue;
    }
    EXPECT_GT(blended, 20u);
}

} // namespace
} // namespace platform
