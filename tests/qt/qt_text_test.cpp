// Fonts, text extents and text output of QtDeviceContext.
#include "image_probe.h"
#include "qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace test;

bool Includes(const PixelSet& outer, const PixelSet& inner) {
    // std::includes needs both ranges sorted by the same order. It returns true when every pixel
    // of inner is also in outer.
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

TEST(QtFontTest, ArialFacesResolveToLiberationSansAtTheirPixelHeight) {
    struct Case {
        Font font;
        bool bold;
        int pixels;
    };
    // The pixel size grows with tenths of a point: 90 gives 12 and 180 gives 24. Bold comes from
    // the flag or from a face name ending in "bold", in any letter case.
    const Case cases[] = {
        {{u"Arial", 90, false}, false, 12},     {{u"Arial", 85, false}, false, 11},
        {{u"Arial", 180, false}, false, 24},    {{u"Arial", 90, true}, true, 12},
        {{u"Arial bold", 90, false}, true, 12}, {{u"arial BOLD", 80, false}, true, 11},
    };
    for (const auto& c : cases) {
        // QFontInfo reports the font actually resolved, which is what these checks need.
        const QFontInfo info(QtFontCache::ToQFont(c.font));
        const auto name = QString::fromStdU16String(c.font.face).toStdString();
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans")) << name;
        EXPECT_EQ(info.bold(), c.bold) << name;
        EXPECT_EQ(info.pixelSize(), c.pixels) << name << " " << c.font.tenthsOfPoint;
    }
}

TEST(QtFontTest, ExtentsOfArialNinePoint) {
    QtDeviceContext dc(Size{10, 10});
    // Liberation Sans at 12 px, hinted: digits advance 7 px and the point 3 px.
    EXPECT_EQ(dc.GetTextExtent(u"1234.56"), (Size{45, 14}));
    EXPECT_EQ(dc.GetTextExtent(u"0"), (Size{7, 14}));
    EXPECT_EQ(dc.GetTextExtent(u""), (Size{0, 14})) << "line height even for empty text";

    dc.SelectFont({u"Arial", 90, true});
    const int bold = dc.GetTextExtent(u"Wide text").width;
    dc.SelectFont({u"Arial bold", 90, false});
    EXPECT_EQ(dc.GetTextExtent(u"Wide text").width, bold) << "the bold face name is bold";
    dc.SelectFont({u"Arial", 90, false});
    // These widths pin the hinted advances. The bold face runs 3 px wider.
    EXPECT_EQ(dc.GetTextExtent(u"Wide text").width, 50);
    EXPECT_EQ(bold, 53);

    dc.SelectFont({u"Arial", 180, false});
    // Six digits at 13 px each plus 7 px for the point make 85.
    EXPECT_EQ(dc.GetTextExtent(u"1234.56"), (Size{85, 27})) << "digits 13 px, the point 7 px";
}

TEST(QtFontTest, ContextWithoutASurfaceStillMeasures) {
    QtDeviceContext dc(Size{0, 0});
    EXPECT_TRUE(dc.Image().isNull());
    // Measuring works even though the image is null.
    EXPECT_EQ(dc.GetTextExtent(u"1234.56"), (Size{45, 14}));
    dc.ExtTextOut({0, 0}, TextOut::Opaque, {0, 0, 5, 5}, u"x"); // draws nothing, no crash
    dc.DrawText(u"x", {0, 0, 5, 5}, DrawTextFormat::Center);
}

// Dark pixels (each channel below 0x40) of black text on white.
int DarkIn(const QImage& image, const Rect& area) {
    // Only the red channel is tested, which is enough for black text on white, where all channels
    // are equal.
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            dark += At(image, x, y).Red() < 0x40;
    return dark;
}

// Hinting puts stems, crossbars and every glyph on whole pixels, and measuring agrees with
// drawing at every size the views use.
TEST(QtHintedTextTest, GlyphsSitOnWholePixelsAndMeasureTheirAdvances) {
    const Font fonts[] = {{u"Arial", 90, false},
                          {u"Arial", 85, false},
                          {u"Arial", 80, false},
                          {u"Arial", 180, false},
                          {u"Arial bold", 90, false}};
    for (const Font& font : fonts) {
        const std::string name = std::to_string(font.tenthsOfPoint) + (font.bold ? " bold" : "");
        QtDeviceContext dc(Size{120, 40});
        dc.SelectFont(font);
        int sum = 0;
        // Sums the widths of the characters measured one at a time. If this equals the whole
        // string's width, no kerning or fractional advance changes the total.
        for (char16_t c : std::u16string_view(u"-1234.5609 Nm")) {
            sum += dc.GetTextExtent(std::u16string_view(&c, 1)).width;
        }
        EXPECT_EQ(dc.GetTextExtent(u"-1234.5609 Nm").width, sum) << name << ": whole advances";

        // One pixel further right is the same picture one pixel further right.
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.ExtTextOut({3, 2}, 0, Rect{}, u"47.1 -0.25");
        // 110 columns, so the copy shifted by one still lies within 120.
        const QImage first = dc.Image().copy(0, 0, 110, 40);
        dc.FillSolidRect({0, 0, 120, 40}, kWhite);
        dc.ExtTextOut({4, 2}, 0, Rect{}, u"47.1 -0.25");
        // Moving the text one pixel must shift identical pixels, so glyphs cannot depend on a
        // fraction of a pixel.
        EXPECT_EQ(dc.Image().copy(1, 0, 110, 40), first) << name;
        const Rect ink = InkBounds(dc.Image());
        // The ink may run at most one pixel past the measured advance.
        EXPECT_LE(ink.right, 4 + dc.GetTextExtent(u"47.1 -0.25").width + 1) << name;
    }
}

TEST(QtHintedTextTest, StemsAndCrossbarsAreWholePixels) {
    QtDeviceContext dc(Size{30, 20});
    dc.ExtTextOut({2, 2}, 0, Rect{}, u"7");
    // The second argument is the background colour for InkBounds.
    const Rect seven = InkBounds(dc.Image(), kWhite);
    ASSERT_FALSE(seven.IsEmpty());
    // The 7's crossbar is one solid row: the glyph's top row.
    EXPECT_GE(DarkIn(dc.Image(), {seven.left, seven.top, seven.right, seven.top + 1}), 4);

    dc.FillSolidRect({0, 0, 30, 20}, kWhite);
    dc.ExtTextOut({2, 2}, 0, Rect{}, u"1");
    const Rect one = InkBounds(dc.Image(), kWhite);
    int solidColumns = 0;
    for (int x = one.left; x < one.right; ++x)
        solidColumns += DarkIn(dc.Image(), {x, one.top, x + 1, one.bottom}) >= 7;
    EXPECT_EQ(solidColumns, 1) << "the 1's stem is one solid column";
}

// The coverage mask holds every glyph whole: its outermost rows and columns stay empty.
TEST(QtHintedTextTest, MasksHoldTheWholeGlyphs) {
    QtFontCache cache;
    const Font fonts[] = {{u"Arial", 90, false},
                          {u"Arial", 80, false},
                          {u"Arial", 180, false},
                          {u"Arial bold", 180, false}};
    const std::u16string texts[] = {
        u"1234.56", u"Wg|j", u"Engine speed", u"-0.5%", u"\u00C4\u00D6\u2026", u"fjord"};
    for (const Font& font : fonts) {
        for (const std::u16string& text : texts) {
            // Shape returns a reference held by the cache. Mask builds a coverage buffer from it,
            // one byte per pixel, in rows of w.
            QtTextShaper::Shaped& shaped = cache.Get(font).shaper.Shape(text);
            const std::vector<uint8_t>& mask = QtTextShaper::Mask(shaped);
            const int w = shaped.ink.width();
            const int h = shaped.ink.height();
            ASSERT_EQ(mask.size(), size_t(w * h));
            int edge = 0;
            for (int x = 0; x < w; ++x)
                edge += mask[size_t(x)] + mask[size_t((h - 1) * w + x)];
            for (int y = 0; y < h; ++y)
                edge += mask[size_t(y * w)] + mask[size_t(y * w + w - 1)];
            EXPECT_EQ(edge, 0) << font.tenthsOfPoint << " "
                               << QString::fromStdU16String(text).toStdString();
        }
    }
}

// 32-bit surfaces blend the mask; other formats let QPainter draw the glyphs: the same pixels.
TEST(QtHintedTextTest, MaskBlendingMatchesThePainter) {
    // RGB888 goes through the painter and RGB32 through the mask blend, so identical pixels prove
    // the two paths agree.
    QImage painted(80, 20, QImage::Format_RGB888);
    QImage blended(80, 20, QImage::Format_RGB32);
    for (QImage* image : {&painted, &blended}) {
        image->fill(Qt::white);
        QtDeviceContext dc(*image);
        dc.SetTextColour(Colour::Rgb(200, 30, 0));
        dc.SetBackColour(Colour::Rgb(250, 240, 90));
        // The text is filled and clipped to {0,0,60,18}, so the background alone fixes the ink
        // bounds.
        dc.ExtTextOut({2, 2}, TextOut::Opaque | TextOut::Clipped, {0, 0, 60, 18}, u"Torque 143.2");
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            EXPECT_EQ(At(painted, x, y), At(blended, x, y)) << x << "," << y;
    EXPECT_EQ(InkBounds(blended, kWhite), (Rect{0, 0, 60, 18}));
    // Pixels of the exact text colour show that full-coverage glyph pixels are written unblended.
    EXPECT_GT(PixelsOf(blended, Colour::Rgb(200, 30, 0)).size(), 20u) << "solid text pixels";
}

class QtTextTest : public ::testing::Test {
protected:
    QtDeviceContext dc{Size{60, 40}};
    const QImage& Image() const { return dc.Image(); }
    void Clear() { dc.FillSolidRect({0, 0, 60, 40}, kWhite); }
};

TEST_F(QtTextTest, TextIsDrawnInTheTextColourWithinItsCellBelowThePoint) {
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kRed);
    const Size extent = dc.GetTextExtent(u"Hg");
    dc.ExtTextOut({5, 5}, 0, Rect{}, u"Hg");
    const Rect ink = InkBounds(Image());
    ASSERT_FALSE(ink.IsEmpty());
    // The cell runs from the origin downward by the measured extent.
    const Rect cell = Rect::FromOriginSize({5, 5}, extent);
    EXPECT_EQ(ink.Intersected(cell), ink) << "glyphs inside the cell";
    // The capital must start within 3 px of the cell's top. The descender of g must end within 2
    // px of its bottom.
    EXPECT_LE(ink.top, 5 + 3) << "the capital reaches near the cell's top";
    EXPECT_GE(ink.bottom, cell.bottom - 2) << "the descender reaches near its bottom";
    // Greyscale antialiasing of red on white: every ink pixel is a tint of the text colour.
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            const Colour c = At(Image(), x, y);
            EXPECT_EQ(c.Red(), 255) << x << "," << y;
            EXPECT_EQ(c.Green(), c.Blue()) << x << "," << y;
        }
    }
    // A green value under 128 on red text means more than half coverage at (6,10), inside the H's
    // stem.
    EXPECT_LT(At(Image(), 6, 10).Green(), 128) << "the H's stem is solid";
}

TEST_F(QtTextTest, OpaqueBackgroundModeFillsExactlyTheTextCell) {
    // The background mode is left at its default here. The fill that follows shows that the
    // default fills the cell.
    dc.SetBackColour(kYellow);
    const Size extent = dc.GetTextExtent(u"1.5");
    dc.ExtTextOut({5, 5}, 0, Rect{}, u"1.5");
    const PixelSet cell = PixelsIn(Rect::FromOriginSize({5, 5}, extent));
    const PixelSet yellow = PixelsOf(Image(), kYellow);
    // Every yellow pixel lies inside the cell. The bounds check that follows shows the fill
    // reaches the whole cell.
    EXPECT_TRUE(Includes(cell, yellow));
    EXPECT_EQ(InkBounds(Image()), Rect::FromOriginSize({5, 5}, extent));

    Clear();
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.ExtTextOut({5, 5}, 0, Rect{}, u"1.5");
    EXPECT_TRUE(PixelsOf(Image(), kYellow).empty());
    EXPECT_FALSE(InkBounds(Image()).IsEmpty());
}

TEST_F(QtTextTest, OpaqueOptionFillsTheRectangleWithTheBackColour) {
    dc.SetBackColour(kYellow);
    dc.SetBackgroundMode(BackgroundMode::Transparent); // the option does not depend on it
    dc.ExtTextOut({2, 2}, TextOut::Opaque, Rect{0, 0, 30, 20}, u"1");
    EXPECT_EQ(InkBounds(Image()), (Rect{0, 0, 30, 20}));
    const PixelSet yellow = PixelsOf(Image(), kYellow);
    // 30 times 20 is 600 pixels, of which at most 40 may be glyph ink.
    EXPECT_GT(yellow.size(), 30u * 20u - 40u) << "all but the glyph's ink";

    // Empty text: the fill alone, as the original platform's solid fill is made.
    Clear();
    dc.ExtTextOut({0, 0}, TextOut::Opaque, Rect{4, 4, 9, 7}, u"");
    // With empty text, the Opaque option alone fills the rectangle exactly.
    EXPECT_EQ(PixelsOf(Image(), kYellow), PixelsIn({4, 4, 9, 7}));
}

TEST_F(QtTextTest, ClippedTextDrawsNothingOutsideItsRectangle) {
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.ExtTextOut({2, 2}, 0, Rect{2, 2, 12, 20}, u"WWWWWWWW");
    // The rectangle limits nothing without the Clipped flag.
    EXPECT_GT(InkBounds(Image()).right, 12) << "without Clipped the text runs on";

    const Rect clips[] = {{2, 2, 12, 20}, {6, 5, 20, 9}, {0, 8, 60, 11}};
    for (const Rect& clip : clips) {
        Clear();
        dc.ExtTextOut({2, 2}, TextOut::Clipped, clip, u"WWWWWWWW");
        const Rect ink = InkBounds(Image());
        ASSERT_FALSE(ink.IsEmpty()) << clip.left << "," << clip.top;
        EXPECT_EQ(ink.Intersected(clip), ink) << clip.left << "," << clip.top;
    }

    // A cell as the sheet draws it: opaque and clipped, its text wider than the cell.
    Clear();
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.SetBackColour(kYellow);
    // Both the fill and the glyphs stay inside the rectangle, so the ink bounds equal it exactly.
    dc.ExtTextOut({2, 2}, TextOut::Opaque | TextOut::Clipped, Rect{0, 0, 10, 10}, u"WWWW");
    EXPECT_EQ(InkBounds(Image()), (Rect{0, 0, 10, 10}));
}

TEST_F(QtTextTest, TextFarOffTheSurfaceDrawsNothing) {
    // Positions near the extremes must not wrap around onto the surface.
    const Point places[] = {{kMax - 2, 5}, {5, kMax - 2}, {kMin, kMin},
                            {kMin, 5},     {-1000, 5},    {5, -1000}};
    for (const Point at : places) {
        dc.ExtTextOut(at, 0, Rect{}, u"far away");
        dc.ExtTextOut(at, TextOut::Clipped, Rect{at.x, at.y, kMax, kMax}, u"far away");
        dc.DrawText(u"far away", Rect{at.x, at.y, kMax, kMax}, DrawTextFormat::Left);
    }
    EXPECT_EQ(InkBounds(Image()), Rect{});
}

TEST_F(QtTextTest, DrawTextPlacesTheTextByItsFlags) {
    using namespace DrawTextFormat;
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.SetBackColour(kYellow);
    const Rect area{0, 0, 60, 40};
    const Size extent = dc.GetTextExtent(u"...");
    // Integer division places an odd leftover pixel on the right or bottom side.
    const int left = (60 - extent.width) / 2;
    const int top = (40 - extent.height) / 2;

    struct Case {
        const char* name;
        uint32_t format;
        Rect cell;
    };
    const Case cases[] = {
        {"centred", Center | VCenter | SingleLine, Rect::FromOriginSize({left, top}, extent)},
        {"right", Right | SingleLine, Rect::FromOriginSize({60 - extent.width, 0}, extent)},
        {"left", Left | SingleLine, Rect::FromOriginSize({0, 0}, extent)},
        // VCenter needs SingleLine, as on the original platform (the graph's "..." call).
        {"VCenter without SingleLine", Center | VCenter, Rect::FromOriginSize({left, 0}, extent)},
    };
    for (const auto& c : cases) {
        Clear();
        dc.DrawText(u"...", area, c.format);
        // The opaque background fills exactly the text cell, so the ink bounds show where the text
        // was placed.
        EXPECT_EQ(InkBounds(Image()), c.cell) << c.name << ": the background marks the cell";
        EXPECT_LT(PixelsOf(Image(), kYellow).size(), PixelsIn(c.cell).size())
            << c.name << ": the dots are drawn on it";
    }

    Clear();
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.DrawText(u"WWWWWWWWWW", Rect{5, 5, 15, 25}, Left | SingleLine);
    const Rect ink = InkBounds(Image());
    ASSERT_FALSE(ink.IsEmpty());
    // DrawText clips to its rectangle even though no clip flag is passed.
    EXPECT_EQ(ink.Intersected({5, 5, 15, 25}), ink) << "clipped to its rectangle";
}

} // namespace
} // namespace platform
