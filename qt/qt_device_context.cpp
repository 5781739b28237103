#include "qt/qt_device_context.h"

#include <QColor>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {
namespace {

QColor ToQColor(Colour colour) {
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

int32_t Clamped(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The original platform takes a box's corners in either order.
Rect Ordered(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {Clamped(std::min(left, right)), Clamped(std::min(top, bottom)),
            Clamped(std::max(left, right)), Clamped(std::max(top, bottom))};
}

Rect Ordered(const Rect& rect) {
    return Ordered(rect.left, rect.top, rect.right, rect.bottom);
}

// Far beyond any screen (a 4K screen is 8.3 Mpx); a larger request would only exhaust memory,
// so it gives a context without a surface.
constexpr int64_t kMaxSurfacePixels = int64_t(1) << 26;

bool IsAllocatable(Size size) {
    return size.width > 0 && size.height > 0 &&
           int64_t(size.width) * size.height <= kMaxSurfacePixels;
}

QRect ToQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// An opaque 0xAARRGGBB word of the 32-bit formats.
uint32_t Word(Colour colour) {
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) |
           colour.Blue();
}

// A line that is neither horizontal, vertical nor at 45 degrees: only these change when smooth.
bool IsOblique(Point from, Point to) {
    const int64_t dx = std::llabs(int64_t(to.x) - from.x);
    const int64_t dy = std::llabs(int64_t(to.y) - from.y);
    return dx != 0 && dy != 0 && dx != dy;
}

// Coverage a (0..255) mixes the text colour into the pixel as QPainter mixes glyphs:
// (text × a + pixel × (255 - a)) / 255 in each stored byte, two bytes at a time.
uint32_t MixBytes(uint32_t x, uint32_t a, uint32_t y, uint32_t b) {
    uint32_t low = (x & 0xFF00FFu) * a + (y & 0xFF00FFu) * b;
    low = ((low + ((low >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    uint32_t high = ((x >> 8) & 0xFF00FFu) * a + ((y >> 8) & 0xFF00FFu) * b;
    high = (high + ((high >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return high | low;
}

} // namespace

QtDeviceContext::QtDeviceContext(Size size)
    : QtDeviceContext(size, std::make_shared<QtFontCache>()) {}

QtDeviceContext::QtDeviceContext(Size size, std::shared_ptr<QtFontCache> fonts)
    : m_image(&m_ownedImage), m_fonts(std::move(fonts)) {
    if (!IsAllocatable(size)) {
        return;
    }
    m_ownedImage = QImage(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    if (m_ownedImage.isNull()) {
        return;
    }
    m_ownedImage.fill(Qt::white);
    BeginPainting();
}

QtDeviceContext::QtDeviceContext(QImage& target)
    : m_image(&target), m_fonts(std::make_shared<QtFontCache>()) {
    BeginPainting();
}

QtDeviceContext::~QtDeviceContext() {
    if (IsPainting()) {
        m_painter.end();
    }
}

void QtDeviceContext::BeginPainting() {
    if (m_image->isNull() || !m_painter.begin(m_image)) {
        return;
    }
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_surface = {0, 0, m_image->width(), m_image->height()};
    // Solid fills are written straight into the pixels the painter paints, 0xAARRGGBB words
    // in these formats: far cheaper than a painter call for the many one-pixel runs of lines.
    // (While the painter is active a copy of the image is a deep copy, so the buffer stays.)
    const QImage::Format format = m_image->format();
    if (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32 ||
        format == QImage::Format_RGB32) {
        m_pixels = reinterpret_cast<uint32_t*>(m_image->bits());
        m_wordsPerLine = m_image->bytesPerLine() / qsizetype(sizeof(uint32_t));
    }
}

bool QtDeviceContext::SavePng(const std::string& path) const {
    if (m_image->isNull()) {
        return false;
    }
    return m_image->convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG");
}

// ---- fills ----

void QtDeviceContext::Fill(const Rect& rect, Colour colour) {
    if (!IsPainting()) {
        return;
    }
    const Rect visible = rect.Intersected(m_surface);
    if (visible.IsEmpty()) {
        return;
    }
    if (m_pixels == nullptr) {
        m_painter.fillRect(ToQRect(visible), ToQColor(colour));
        return;
    }
    const uint32_t word = Word(colour);
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        std::fill_n(m_pixels + y * m_wordsPerLine + visible.left, visible.Width(), word);
    }
}

void QtDeviceContext::FillSolidRect(const Rect& rect, Colour colour) {
    Fill(Ordered(rect), colour);
}

// The original platform's frame: four solid fills of one pixel, the top row and left column
// stopping one pixel short so that both far corners take the bottom-right colour.
void QtDeviceContext::Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) {
    const int64_t l = rect.left;
    const int64_t t = rect.top;
    const int64_t r = rect.right;
    const int64_t b = rect.bottom;
    Fill(Ordered(l, t, r - 1, t + 1), topLeft);
    Fill(Ordered(l, t, l + 1, b - 1), topLeft);
    Fill(Ordered(r, t, r - 1, b), bottomRight);
    Fill(Ordered(l, b, r, b - 1), bottomRight);
}

void QtDeviceContext::FillSpans(std::span<const raster::Span> spans, Colour colour) {
    for (const raster::Span& span : spans) {
        Fill({span.left, span.y, span.right, span.y + 1}, colour);
    }
}

// Pen-coloured pixels: those of `outer` that are not in `inner` (both ordered by row, inner
// rows a subset of outer rows, each inner span within its outer span).
void QtDeviceContext::FillOutline(std::span<const raster::Span> outer,
                                  std::span<const raster::Span> inner) {
    auto in = inner.begin();
    for (const raster::Span& row : outer) {
        while (in != inner.end() && in->y < row.y) {
            ++in;
        }
        if (in == inner.end() || in->y != row.y) {
            Fill({row.left, row.y, row.right, row.y + 1}, m_pen.colour);
            continue;
        }
        Fill({row.left, row.y, in->left, row.y + 1}, m_pen.colour);
        Fill({in->right, row.y, row.right, row.y + 1}, m_pen.colour);
    }
}

// ---- lines and shapes ----

void QtDeviceContext::DrawSegment(Point from, Point to) {
    if (OutlineWidth() > 1) {
        DrawWideSegment(from, to);
        return;
    }
    if (Smooths() && IsOblique(from, to)) {
        raster::ForEachSmoothLinePixel(
            from, to, m_image->width(), m_image->height(),
            [this](int32_t x, int32_t y, int32_t cover) { BlendPixel(x, y, m_pen.colour, cover); });
        return;
    }
    raster::ForEachLineRun(from, to, m_image->width(), m_image->height(),
                           [this](const Rect& run) { Fill(run, m_pen.colour); });
}

// Wide pens are geometric on the original platform: round ends that include the end point.
void QtDeviceContext::DrawWideSegment(Point from, Point to) {
    m_painter.setPen(
        QPen(ToQColor(m_pen.colour), OutlineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setRenderHint(QPainter::Antialiasing, m_antialiasing);
    m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_surface = {0, 0, m_image->width(), m_image->height()};
    m_painterTextColour.reset(); // the painter's pen no longer is the text pen
}

void QtDeviceContext::LineTo(Point p) {
    const Point from = m_position;
    m_position = p;
    if (!IsPainting() || !HasOutline()) {
        return;
    }
    DrawSegment(from, p);
}

void QtDeviceContext::Polyline(std::span<const Point> points) {
    if (!IsPainting() || !HasOutline()) {
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        DrawSegment(points[i], points[i + 1]);
    }
}

void QtDeviceContext::Polygon(std::span<const Point> points) {
    if (!IsPainting() || points.size() < 2) {
        return;
    }
    if (!m_brush.null) {
        FillSpans(raster::PolygonSpans(points, m_image->height()), m_brush.colour);
    }
    if (!HasOutline()) {
        return;
    }
    // Each edge leaves out its end pixel, which is the start of the next edge.
    for (size_t i = 0; i < points.size(); ++i) {
        DrawSegment(points[i], points[(i + 1) % points.size()]);
    }
}

void QtDeviceContext::Rectangle(const Rect& rect) {
    const Rect box = Ordered(rect);
    if (!IsPainting() || box.IsEmpty()) {
        return;
    }
    if (!HasOutline()) {
        if (!m_brush.null) {
            Fill(box, m_brush.colour);
        }
        return;
    }
    const int32_t w = OutlineWidth();
    const Rect inner = box.Inflated(-w, -w);
    if (inner.IsEmpty()) {
        Fill(box, m_pen.colour);
        return;
    }
    if (!m_brush.null) {
        Fill(inner, m_brush.colour);
    }
    Fill({box.left, box.top, box.right, inner.top}, m_pen.colour);
    Fill({box.left, inner.bottom, box.right, box.bottom}, m_pen.colour);
    Fill({box.left, inner.top, inner.left, inner.bottom}, m_pen.colour);
    Fill({inner.right, inner.top, box.right, inner.bottom}, m_pen.colour);
}

void QtDeviceContext::Ellipse(const Rect& bounds) {
    const Rect box = Ordered(bounds);
    if (!IsPainting() || box.IsEmpty()) {
        return;
    }
    if (Smooths()) {
        DrawSmoothEllipse(box);
        return;
    }
    // Rows just off the surface are kept so that the outline is not closed at its edge.
    const int32_t w = HasOutline() ? OutlineWidth() : 0;
    const std::vector<raster::Span> outer =
        raster::EllipseSpans(box, -w, Clamped(int64_t(m_image->height()) + w));
    if (!HasOutline()) {
        if (!m_brush.null) {
            FillSpans(outer, m_brush.colour);
        }
        return;
    }
    const std::vector<raster::Span> inner = raster::Erode(outer, w);
    if (!m_brush.null) {
        FillSpans(inner, m_brush.colour);
    }
    FillOutline(outer, inner);
}

// The pen's ring is what the box's ellipse covers beyond the ellipse of the box moved in by the
// pen's width; the brush fills the inner one. An ellipse cut by the surface's edge is simply
// cut: no ring is drawn along the edge.
void QtDeviceContext::DrawSmoothEllipse(const Rect& box) {
    const Rect clip = box.Intersected(m_surface);
    if (clip.IsEmpty() || (!HasOutline() && m_brush.null)) {
        return;
    }
    const int32_t penWidth = HasOutline() ? OutlineWidth() : 0;
    const EllipseCover& cover = CoverOf(box, clip, penWidth);
    size_t i = 0;
    for (int32_t y = clip.top; y < clip.bottom; ++y) {
        for (int32_t x = clip.left; x < clip.right; ++x, ++i) {
            const int32_t outer = cover.outer[i];
            const int32_t inner = penWidth > 0 ? std::min<int32_t>(cover.inner[i], outer) : outer;
            const int32_t brush = m_brush.null ? 0 : inner;
            const int32_t pen = outer - inner;
            if (pen + brush > 0) {
                BlendPixel(x, y, m_pen.colour, pen, m_brush.colour, brush);
            }
        }
    }
}

const QtDeviceContext::EllipseCover& QtDeviceContext::CoverOf(const Rect& box, const Rect& clip,
                                                              int32_t pen) {
    auto compute = [&](EllipseCover& cover, const Rect& at, const Rect& area) {
        raster::EllipseCoverage(at, area, cover.outer);
        if (pen > 0) {
            raster::EllipseCoverage(at.Inflated(-pen, -pen), area, cover.inner);
            cover.inner.resize(cover.outer.size(), 0); // an empty inner box covers nothing
        }
    };
    if (clip != box) {
        compute(m_cutEllipse, box, clip);
        return m_cutEllipse;
    }
    for (const EllipseCover& cover : m_ellipseCovers) {
        if (cover.width == box.Width() && cover.height == box.Height() && cover.pen == pen) {
            return cover;
        }
    }
    constexpr size_t kMaxKept = 32;
    if (m_ellipseCovers.size() >= kMaxKept) {
        m_ellipseCovers.clear();
    }
    // Wholly on the surface, so its size is a surface's at most.
    EllipseCover& kept = m_ellipseCovers.emplace_back();
    kept.width = box.Width();
    kept.height = box.Height();
    kept.pen = pen;
    const Rect origin{0, 0, kept.width, kept.height};
    compute(kept, origin, origin);
    return kept;
}

void QtDeviceContext::BlendPixel(int32_t x, int32_t y, Colour pen, int32_t penCover, Colour brush,
                                 int32_t brushCover) {
    if (!m_surface.Contains({x, y})) {
        return;
    }
    uint32_t& pixel = m_pixels[y * m_wordsPerLine + x];
    if (penCover >= 256 || brushCover >= 256) {
        pixel = Word(penCover >= 256 ? pen : brush);
        return;
    }
    const int32_t rest = 256 - penCover - brushCover;
    auto mix = [&](int shift, uint8_t penValue, uint8_t brushValue) {
        const int32_t background = int32_t((pixel >> shift) & 0xFF);
        const int32_t sum = background * rest + penValue * penCover + brushValue * brushCover;
        return uint32_t((sum + 128) >> 8) << shift;
    };
    pixel = 0xFF000000u | mix(16, pen.Red(), brush.Red()) | mix(8, pen.Green(), brush.Green()) |
            mix(0, pen.Blue(), brush.Blue());
}

// ---- text ----

void QtDeviceContext::SelectFont(const Font& font) {
    if (font == m_font) {
        return;
    }
    m_font = font;
    m_fontEntry = nullptr;
}

QtFontCache::Entry& QtDeviceContext::FontEntry() const {
    if (m_fontEntry == nullptr) {
        m_fontEntry = &m_fonts->Get(m_font);
    }
    return *m_fontEntry;
}

Size QtDeviceContext::GetTextExtent(std::u16string_view text) const {
    QtFontCache::Entry& font = FontEntry();
    return {font.shaper.Shape(text).width, font.lineHeight};
}

void QtDeviceContext::DrawTextCell(Point at, std::u16string_view text,
                                   const std::optional<Rect>& clip, bool fillCell) {
    const Rect surface{0, 0, m_image->width(), m_image->height()};
    const Rect visible = clip ? clip->Intersected(surface) : surface;
    QtFontCache::Entry& font = FontEntry();
    // Nothing of a line box that starts below, right of or ends above the visible part shows.
    if (visible.IsEmpty() || at.x >= visible.right || at.y >= visible.bottom ||
        int64_t(at.y) + font.lineHeight <= visible.top) {
        return;
    }
    QtTextShaper::Shaped& shaped = font.shaper.Shape(text);
    if (int64_t(at.x) + std::max(shaped.width, shaped.ink.right()) < visible.left) {
        return; // cell and glyphs end left of the visible part
    }
    if (fillCell && m_backgroundMode == BackgroundMode::Opaque) {
        const Rect cell =
            Ordered(at.x, at.y, int64_t(at.x) + shaped.width, int64_t(at.y) + font.lineHeight);
        Fill(cell.Intersected(visible), m_backColour);
    }
    if (shaped.runs.isEmpty()) {
        return;
    }
    const QPoint origin(at.x, at.y + font.ascent);
    if (m_pixels != nullptr) {
        BlendText(origin, shaped, visible);
        return;
    }
    if (m_painterTextColour != m_textColour) {
        m_painter.setPen(ToQColor(m_textColour));
        m_painterTextColour = m_textColour;
    }
    const bool needsClip = clip && !ToQRect(visible).contains(shaped.ink.translated(origin));
    if (needsClip) {
        m_painter.setClipRect(ToQRect(visible));
    }
    for (const QGlyphRun& run : shaped.runs) {
        m_painter.drawGlyphRun(origin, run);
    }
    if (needsClip) {
        m_painter.setClipping(false);
    }
}

void QtDeviceContext::BlendText(QPoint origin, QtTextShaper::Shaped& shaped, const Rect& visible) {
    const std::vector<uint8_t>& mask = QtTextShaper::Mask(shaped);
    if (mask.empty()) {
        return;
    }
    const QRect ink = shaped.ink.translated(origin);
    const Rect area =
        visible.Intersected({ink.left(), ink.top(), ink.right() + 1, ink.bottom() + 1});
    const uint32_t text = Word(m_textColour);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint8_t* cover = mask.data() + size_t(y - ink.top()) * size_t(ink.width()) +
                               size_t(area.left - ink.left());
        uint32_t* pixel = m_pixels + y * m_wordsPerLine + area.left;
        for (int32_t x = area.left; x < area.right; ++x, ++cover, ++pixel) {
            const uint32_t a = *cover;
            if (a == 0) {
                continue;
            }
            *pixel = a == 255 ? text : MixBytes(text, a, *pixel, 255 - a);
        }
    }
}

void QtDeviceContext::ExtTextOut(Point at, uint32_t options, const Rect& rect,
                                 std::u16string_view text) {
    if (!IsPainting()) {
        return;
    }
    const Rect box = Ordered(rect);
    if ((options & TextOut::Opaque) != 0) {
        Fill(box, m_backColour);
    }
    // In the opaque background mode the text's cell is filled too; an opaque rectangle that
    // also clips has already covered all of it that shows.
    const bool opaque = (options & TextOut::Opaque) != 0;
    const bool clipped = (options & TextOut::Clipped) != 0;
    DrawTextCell(at, text, clipped ? std::optional<Rect>(box) : std::nullopt, !(opaque && clipped));
}

// One line, placed by the flags and clipped to the rectangle. As on the original platform,
// VCenter takes effect only together with SingleLine (the graph's "..." with Center | VCenter
// therefore sits at the top). Centring truncates toward zero, as the views' centring does.
void QtDeviceContext::DrawText(std::u16string_view text, const Rect& rect, uint32_t format) {
    if (!IsPainting()) {
        return;
    }
    const Rect box = Ordered(rect);
    const Size extent = GetTextExtent(text);
    int64_t x = box.left;
    if ((format & DrawTextFormat::Center) != 0) {
        x += (int64_t(box.Width()) - extent.width) / 2;
    } else if ((format & DrawTextFormat::Right) != 0) {
        x = int64_t(box.right) - extent.width;
    }
    int64_t y = box.top;
    constexpr uint32_t kVCentred = DrawTextFormat::VCenter | DrawTextFormat::SingleLine;
    if ((format & kVCentred) == kVCentred) {
        y += (int64_t(box.Height()) - extent.height) / 2;
    }
    DrawTextCell({Clamped(x), Clamped(y)}, text, box, true);
}

// ---- state ----

void QtDeviceContext::SaveState() {
    m_saved.push_back({m_pen, m_brush, m_font, m_textColour, m_backColour, m_backgroundMode,
                       m_antialiasing, m_position});
}

void QtDeviceContext::RestoreState() {
    if (m_saved.empty()) {
        return;
    }
    const State state = m_saved.back();
    m_saved.pop_back();
    m_pen = state.pen;
    m_brush = state.brush;
    SelectFont(state.font);
    m_textColour = state.textColour;
    m_backColour = state.backColour;
    m_backgroundMode = state.backgroundMode;
    m_antialiasing = state.antialiasing;
    m_position = state.position;
}

// ---- surfaces ----

std::unique_ptr<DeviceContext> QtDeviceContext::CreateCompatible(Size size) const {
    return std::unique_ptr<DeviceContext>(new QtDeviceContext(size, m_fonts));
}

void QtDeviceContext::BlitFrom(const DeviceContext& source, Point sourceOrigin, Point destination,
                               Size size) {
    const auto* qtSource = dynamic_cast<const QtDeviceContext*>(&source);
    if (qtSource == nullptr || !IsPainting() || qtSource->Image().isNull()) {
        return;
    }
    const QImage& sourceImage = qtSource->Image();
    // Keep the part that exists in the source, then the part that lands on this surface.
    const int64_t dx = int64_t(destination.x) - sourceOrigin.x;
    const int64_t dy = int64_t(destination.y) - sourceOrigin.y;
    const Rect wanted =
        Ordered(sourceOrigin.x, sourceOrigin.y, int64_t(sourceOrigin.x) + std::max(size.width, 0),
                int64_t(sourceOrigin.y) + std::max(size.height, 0));
    const Rect landing =
        Ordered(-dx, -dy, int64_t(m_image->width()) - dx, int64_t(m_image->height()) - dy);
    const Rect from =
        wanted.Intersected({0, 0, sourceImage.width(), sourceImage.height()}).Intersected(landing);
    if (from.IsEmpty()) {
        return;
    }
    const QPoint to(Clamped(from.left + dx), Clamped(from.top + dy));
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (qtSource == this) {
        // Source and destination may overlap in one image: take the pixels out first.
        m_painter.drawImage(to, sourceImage.copy(ToQRect(from)));
    } else {
        m_painter.drawImage(to, sourceImage, ToQRect(from));
    }
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace platform
