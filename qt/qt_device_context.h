// QtDeviceContext: a DeviceContext painting into a QImage through one QPainter that stays
// active for the context's lifetime (the painter's own antialiasing off).
//
// Lines, ellipses and polygons are rasterised here (platform/raster.h) and written as solid runs,
// so their pixels follow the original platform's rules exactly; rectangles and fills are solid
// runs too, written straight into the image's pixels for 32-bit formats; blits are image
// copies. With antialiasing on, oblique lines and polygon outlines and every ellipse are drawn
// smooth by the same rasteriser, each pixel mixed from the colours by its coverage in the
// stored values, as QPainter mixes glyphs (32-bit formats; other formats stay sharp). Pens wider
// than one pixel draw lines with QPainter (round caps, end point included) and frames of that width
// inside rectangles and ellipses.
//
// Text is shaped once per font and text (qt/qt_text_shaper.h, font choices in
// qt/qt_font_cache.h; contexts made by CreateCompatible share the cache). Its hinted glyphs
// sit on whole pixels, so each text's coverage mask is rendered once and blended onto 32-bit
// surfaces in the text colour, as QPainter blends glyphs; other formats draw the glyph runs
// with QPainter. The context owns the painter's clip: it sets and clears it around such text.
// A QGuiApplication must exist before any text is drawn or measured.
#pragma once

#include "platform/device_context.h"
#include "platform/raster.h"
#include "qt/qt_font_cache.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class QtDeviceContext final : public DeviceContext {
public:
    // Owns an image of `size` (Format_ARGB32_Premultiplied), filled white. An empty size, or
    // one above 64 Mpx, gives a context without a surface: it paints nothing but measures text.
    explicit QtDeviceContext(Size size);
    // Paints into `target`, which must outlive the context and must not be resized or
    // reassigned while the context exists (the painter holds its pixels).
    explicit QtDeviceContext(QImage& target);
    ~QtDeviceContext() override;

    QtDeviceContext(const QtDeviceContext&) = delete;
    QtDeviceContext& operator=(const QtDeviceContext&) = delete;

    const QImage& Image() const { return *m_image; }
    // Writes the image as an opaque PNG; false when it cannot be written.
    bool SavePng(const std::string& path) const;

    void FillSolidRect(const Rect& rect, Colour colour) override;
    void Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) override;

    void SelectPen(const Pen& pen) override { m_pen = pen; }
    void SelectBrush(const Brush& brush) override { m_brush = brush; }
    void SelectFont(const Font& font) override;
    Pen CurrentPen() const override { return m_pen; }
    Brush CurrentBrush() const override { return m_brush; }
    Font CurrentFont() const override { return m_font; }

    void MoveTo(Point p) override { m_position = p; }
    void LineTo(Point p) override;
    // As on the original platform, Polyline neither uses nor moves the current position.
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points) override;
    void Rectangle(const Rect& rect) override;
    void Ellipse(const Rect& bounds) override;

    void SetTextColour(Colour colour) override { m_textColour = colour; }
    void SetBackColour(Colour colour) override { m_backColour = colour; }
    void SetBackgroundMode(BackgroundMode mode) override { m_backgroundMode = mode; }
    void SetAntialiasing(bool on) override { m_antialiasing = on; }
    bool Antialiasing() const override { return m_antialiasing; }
    void ExtTextOut(Point at, uint32_t options, const Rect& rect,
                    std::u16string_view text) override;
    void DrawText(std::u16string_view text, const Rect& rect, uint32_t format) override;
    Size GetTextExtent(std::u16string_view text) const override;

    void SaveState() override;
    void RestoreState() override;

    std::unique_ptr<DeviceContext> CreateCompatible(Size size) const override;
    void BlitFrom(const DeviceContext& source, Point sourceOrigin, Point destination,
                  Size size) override;

private:
    struct State {
        Pen pen;
        Brush brush;
        Font font;
        Colour textColour;
        Colour backColour;
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        bool antialiasing = false;
        Point position;
    };

    QtDeviceContext(Size size, std::shared_ptr<QtFontCache> fonts);
    void BeginPainting();

    bool IsPainting() const { return m_painter.isActive(); }
    QtFontCache::Entry& FontEntry() const;
    bool HasOutline() const { return !m_pen.null; }
    int32_t OutlineWidth() const { return std::max(m_pen.width, 1); }
    void Fill(const Rect& rect, Colour colour);
    bool Smooths() const { return m_antialiasing && m_pixels != nullptr; }
    void DrawSegment(Point from, Point to);
    void DrawWideSegment(Point from, Point to);
    void DrawSmoothEllipse(const Rect& box);
    // Mixes into pixel (x, y), off-surface pixels ignored: `pen` covering penCover/256 of it
    // and `brush` brushCover/256 (the two shares sum to 256 at most).
    void BlendPixel(int32_t x, int32_t y, Colour pen, int32_t penCover, Colour brush = Colour(),
                    int32_t brushCover = 0);
    // The text's coverage mask, placed with its baseline origin at `origin`, blended in the
    // text colour within `visible`.
    void BlendText(QPoint origin, QtTextShaper::Shaped& shaped, const Rect& visible);
    void FillSpans(std::span<const raster::Span> spans, Colour colour);
    void FillOutline(std::span<const raster::Span> outer, std::span<const raster::Span> inner);
    // Text with the top of its line box at `at`, clipped to `clip` when given (and only when
    // its glyphs reach outside it). With `fillCell` the text's own cell is first filled in the
    // opaque background mode.
    void DrawTextCell(Point at, std::u16string_view text, const std::optional<Rect>& clip,
                      bool fillCell);

    QImage m_ownedImage;
    QImage* m_image = nullptr;
    QPainter m_painter;
    Rect m_surface;               // the image's pixels, (0, 0) to its size
    uint32_t* m_pixels = nullptr; // the painter's pixels when they are 32-bit words, else null
    qsizetype m_wordsPerLine = 0;
    std::shared_ptr<QtFontCache> m_fonts;
    // Resolved on first use, so a context that never draws text never touches the font system.
    mutable QtFontCache::Entry* m_fontEntry = nullptr;
    std::optional<Colour> m_painterTextColour; // the pen colour set on m_painter

    Pen m_pen{Colour::Rgb(0, 0, 0)};
    Brush m_brush{Colour::Rgb(0xFF, 0xFF, 0xFF)};
    Font m_font;
    Colour m_textColour = Colour::Rgb(0, 0, 0);
    Colour m_backColour = Colour::Rgb(0xFF, 0xFF, 0xFF);
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    bool m_antialiasing = false;
    Point m_position;
    std::vector<State> m_saved;
    // Coverage of a smooth ellipse's box by its outer ellipse and by the inner one the pen's
    // ring leaves. It depends only on the box's size and the pen's width, so the few marker
    // sizes the views draw are kept; an ellipse cut by the surface's edge uses the scratch.
    struct EllipseCover {
        int32_t width = 0;
        int32_t height = 0;
        int32_t pen = 0;
        std::vector<uint16_t> outer;
        std::vector<uint16_t> inner;
    };
    const EllipseCover& CoverOf(const Rect& box, const Rect& clip, int32_t pen);
    std::vector<EllipseCover> m_ellipseCovers;
    EllipseCover m_cutEllipse;
};

} // namespace platform
