// State stack, off-screen surfaces, blits and PNG output of QtDeviceContext.
#include "image_probe.h"
#include "platform/headless/recording_device_context.h"
#include "qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <limits>
#include <string>

namespace platform {
namespace {

using namespace test;

// A third colour, used for the inner save level and the off-screen fill.
constexpr Colour kGreen = Colour::Rgb(0, 160, 0);

class QtSurfaceTest : public ::testing::Test {
protected:
    QtDeviceContext dc{Size{40, 30}};
    const QImage& Image() const { return dc.Image(); }
    void Clear() { dc.FillSolidRect({0, 0, 40, 30}, kWhite); }
};

TEST_F(QtSurfaceTest, RestoreStateTakesBackTheLatestSave) {
    const Pen pen{kRed, 1, false};
    const Brush brush{kBlue, false};
    // The second field is tenths of a point.
    const Font font{u"Arial", 85, false};
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SelectFont(font);
    dc.SetBackColour(kYellow);
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.MoveTo({3, 3});
    // Measured before any save, so it can be checked again after the restores.
    const Size extent = dc.GetTextExtent(u"1250");
    dc.SaveState();
    dc.SelectPen({kGreen, 1, false});
    dc.SaveState(); // a second level, taken back first
    dc.SelectBrush({kGreen, true});
    dc.SelectFont({u"Arial", 180, true});
    // The wider extent proves the larger font took effect before the restores.
    EXPECT_GT(dc.GetTextExtent(u"1250").width, extent.width);
    dc.SetBackColour(kGreen);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.MoveTo({30, 20});

    // The first restore takes back the inner save only. That brings back the green pen set before
    // it, and the blue brush.
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen(), (Pen{kGreen, 1, false}));
    EXPECT_EQ(dc.CurrentBrush(), brush);
    // The second restore returns every setting to its state at the first save.
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.CurrentBrush(), brush);
    EXPECT_EQ(dc.CurrentFont(), font);
    EXPECT_EQ(dc.GetTextExtent(u"1250"), extent) << "measured in the restored font";
    dc.LineTo({6, 3}); // from the restored position, in the restored pen
    // The line from (3,3) to (6,3) leaves out its end pixel, so exactly three red pixels are
    // drawn.
    EXPECT_EQ(PixelsOf(Image(), kRed), (PixelSet{{3, 3}, {4, 3}, {5, 3}}));
    dc.ExtTextOut({10, 10}, 0, Rect{}, u"."); // restored back colour and opaque mode
    // The full dot is filled with the restored yellow back colour.
    EXPECT_EQ(At(Image(), 10, 10), kYellow);

    dc.RestoreState(); // nothing saved: no change
    EXPECT_EQ(dc.CurrentPen(), pen);
}

TEST_F(QtSurfaceTest, RestoredTextColourIsUsedForTheNextText) {
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kRed);
    dc.SaveState();
    dc.SetTextColour(kBlue);
    dc.ExtTextOut({2, 2}, 0, Rect{}, u"H");
    dc.RestoreState();
    dc.ExtTextOut({20, 2}, 0, Rect{}, u"H");
    // Antialiased glyphs on white: blue tints on the left, red tints on the right.
    int blueInk = 0;
    int redInk = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Colour c = At(Image(), x, y);
            if (c == kWhite) {
                continue;
            }
            // Blue blended over white keeps blue at 255 and red equal to green. Red text gives the
            // mirror case.
            const bool blueTint = c.Blue() == 255 && c.Red() == c.Green();
            const bool redTint = c.Red() == 255 && c.Green() == c.Blue();
            EXPECT_TRUE(x < 20 ? blueTint : redTint) << x << "," << y;
            // Both counters must grow, so each run of text really drew ink.
            ++(x < 20 ? blueInk : redInk);
        }
    }
    EXPECT_GT(blueInk, 10);
    EXPECT_GT(redInk, 10);
}

TEST_F(QtSurfaceTest, CompatibleSurfaceStartsWhiteAndBlitsExactly) {
    auto offscreen = dc.CreateCompatible({10, 8});
    // CreateCompatible returns the base type, so a dynamic_cast is needed to reach Image() and
    // check the concrete class.
    auto* source = dynamic_cast<QtDeviceContext*>(offscreen.get());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Image().size(), QSize(10, 8));
    // 80 is all 10 times 8 pixels.
    EXPECT_EQ(PixelsOf(source->Image(), kWhite).size(), 80u);
    EXPECT_EQ(source->CurrentFont(), (Font{u"Arial", 90, false})) << "default state";
    source->FillSolidRect({0, 0, 10, 8}, kBlue);
    source->FillSolidRect({2, 3, 4, 5}, kRed);

    // The arguments are the source origin, the destination origin and the size. The source's red
    // {2,3,4,5} therefore lands at {22,13,24,15}.
    dc.BlitFrom(*source, {0, 0}, {20, 10}, {10, 8});
    EXPECT_EQ(InkBounds(Image()), (Rect{20, 10, 30, 18}));
    EXPECT_EQ(PixelsOf(Image(), kRed), PixelsIn({22, 13, 24, 15}));

    // Part of the source: its sub-rectangle lands at the destination.
    Clear();
    // The source rectangle 2..5 by 3..6 holds red on 2..4 by 3..5. That lands at 0..2 by 0..2, and
    // the other 5 of the 9 pixels are blue.
    dc.BlitFrom(*source, {2, 3}, {0, 0}, {3, 3});
    EXPECT_EQ(PixelsOf(Image(), kRed), PixelsIn({0, 0, 2, 2}));
    EXPECT_EQ(PixelsOf(Image(), kBlue).size(), 5u);

    // A source rectangle hanging off the source copies only what exists, in place.
    Clear();
    // Of the source area -3..5 by -2..6, only 0..5 by 0..6 exists. It keeps its offset and lands
    // at 13..18 by 12..18.
    dc.BlitFrom(*source, {-3, -2}, {10, 10}, {8, 8});
    EXPECT_EQ(InkBounds(Image()), (Rect{13, 12, 18, 18}));

    // Destination hanging off this surface, and extreme coordinates.
    Clear();
    dc.BlitFrom(*source, {0, 0}, {35, 25}, {10, 8});
    EXPECT_EQ(InkBounds(Image()), (Rect{35, 25, 40, 30}));
    Clear();
    // Extreme coordinates and a negative width must draw nothing and must not fail.
    dc.BlitFrom(*source, {kMin, kMin}, {kMax, kMax}, {kMax, kMax});
    dc.BlitFrom(*source, {0, 0}, {0, 0}, {-5, 8});
    EXPECT_EQ(InkBounds(Image()), Rect{});
}

TEST_F(QtSurfaceTest, BlitWithinOneSurfaceHandlesOverlap) {
    // One row of reds, 0, 20, ... 180, each distinct, so any pixel overwritten before it was read
    // would show up.
    for (int x = 0; x < 10; ++x) {
        dc.FillSolidRect({x, 0, x + 1, 1}, Colour::Rgb(uint8_t(x * 20), 0, 0));
    }
    // The source and destination overlap by seven pixels within the same image.
    dc.BlitFrom(dc, {0, 0}, {3, 0}, {10, 1});
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(At(Image(), x + 3, 0), Colour::Rgb(uint8_t(x * 20), 0, 0)) << x;
    }
}

TEST_F(QtSurfaceTest, BlitFromAnotherBackendCopiesNothing) {
    RecordingDeviceContext recording(Size{10, 10});
    dc.BlitFrom(recording, {0, 0}, {0, 0}, {10, 10});
    EXPECT_EQ(InkBounds(Image()), Rect{});
}

// Zero, negative, extreme and oversized sizes all leave the image null. Every drawing call, a blit
// in both directions, and SavePng must then do nothing.
TEST(QtSurfaceSizeTest, SurfacesWithoutAreaOrTooLargeDrawNothing) {
    const Size sizes[] = {{0, 10}, {10, 0}, {-3, -3}, {kMin, kMin}, {100000, 1000}};
    QtDeviceContext target(Size{4, 4});
    for (const Size size : sizes) {
        QtDeviceContext dc(size);
        EXPECT_TRUE(dc.Image().isNull());
        dc.FillSolidRect({0, 0, 10, 10}, kRed);
        dc.MoveTo({0, 0});
        dc.LineTo({5, 5});
        const Point points[] = {{0, 0}, {5, 0}, {5, 5}};
        dc.Polygon(points);
        dc.Ellipse({0, 0, 5, 5});
        target.BlitFrom(dc, {0, 0}, {0, 0}, {4, 4});
        dc.BlitFrom(target, {0, 0}, {0, 0}, {4, 4});
        EXPECT_FALSE(dc.SavePng(QDir::tempPath().toStdString() + "/zrk_qt_empty.png"));
    }
    // Blitting from an empty surface left the target untouched.
    EXPECT_EQ(InkBounds(target.Image()), Rect{});
}

// 32-bit formats take the direct pixel path, others the painter's.
TEST(QtSurfaceTargetTest, PaintsIntoTheImageItIsGiven) {
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888};
    for (const QImage::Format format : formats) {
        QImage image(20, 12, format);
        image.fill(Qt::white);
        {
            QtDeviceContext dc(image);
            // The context draws into the caller's QImage itself, not into a copy.
            EXPECT_EQ(&dc.Image(), &image);
            // The rectangle starts far off the surface and is clipped to 0..5.
            dc.FillSolidRect({-100, -100, 5, 5}, kRed);
            dc.SelectPen({kBlue, 1, false});
            dc.MoveTo({0, 8});
            dc.LineTo({20, 8});
            auto offscreen = dc.CreateCompatible({4, 3});
            offscreen->FillSolidRect({0, 0, 4, 3}, kGreen);
            // A surface created from a context that wraps a caller's image must blit back into
            // that image.
            dc.BlitFrom(*offscreen, {0, 0}, {10, 2}, {4, 3});
        }
        EXPECT_EQ(PixelsOf(image, kRed), PixelsIn({0, 0, 5, 5})) << format;
        EXPECT_EQ(PixelsOf(image, kBlue), PixelsIn({0, 8, 20, 9})) << format;
        EXPECT_EQ(PixelsOf(image, kGreen), PixelsIn({10, 2, 14, 5})) << format;
    }
}

TEST(QtSurfacePngTest, SavedPngHoldsTheSamePixels) {
    QtDeviceContext dc(Size{12, 9});
    dc.FillSolidRect({1, 2, 5, 6}, kRed);
    // A border in two colours, so the saved file holds more than one colour.
    dc.Draw3dRect({0, 0, 12, 9}, kBlue, kGreen);
    const std::string path = QDir::tempPath().toStdString() + "/zrk_qt_surface_test.png";
    ASSERT_TRUE(dc.SavePng(path));
    // Reading the file back through QImage checks every pixel against the surface.
    QImage loaded(QString::fromStdString(path));
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(12, 9));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(At(loaded, x, y), At(dc.Image(), x, y)) << x << "," << y;
        }
    }
    // Removes the temporary file. Saving to a directory that does not exist must return false.
    QFile::remove(QString::fromStdString(path));
    EXPECT_FALSE(dc.SavePng("/nonexistent-directory/out.png"));
}

} // namespace
} // namespace platform
