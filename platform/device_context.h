// DeviceContext: the drawing surface the views paint into, with the subset of the original
// platform's drawing model they use. Pixel rules (every backend keeps them):
//  - LineTo draws from the current position up to, not including, the end point, and moves
//    the current position there;
//  - FillSolidRect, Rectangle and Ellipse cover left..right-1 × top..bottom-1;
//  - Polygon is filled with the brush (alternate fill) and outlined with the pen;
//  - ExtTextOut with TextOut::Opaque fills its rectangle with the background colour first;
//    with TextOut::Clipped the text is clipped to the rectangle. Without Opaque the text's own
//    cell is filled with the background colour when the background mode is opaque (the default).
// Antialiasing (off until set) smooths what is oblique and leaves every rule above in place:
// a line is drawn over the same steps, from its first pixel to just before its end pixel, each
// step shared between the two pixels beside the exact line; an ellipse covers the edge pixels
// of its box by area; a polygon's outline is drawn as such lines while its fill stays sharp,
// so polygons that share an edge meet without a seam. Horizontal, vertical and 45-degree
// lines, fills, rectangles and text come out exactly as without it. A backend may ignore it.
// The pen, brush and font start as a black pen, a white brush and "Arial" 9 pt; text colour
// black, background colour white, background mode opaque.
#pragma once

#include "colour.h"
#include "font.h"
#include "geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

// ExtTextOut options, with the original platform's values.
namespace TextOut {
constexpr uint32_t Opaque = 0x0002;  // ETO_OPAQUE
constexpr uint32_t Clipped = 0x0004; // ETO_CLIPPED
} // namespace TextOut

// DrawText format flags, with the original platform's values.
namespace DrawTextFormat {
constexpr uint32_t Left = 0x0000;       // DT_LEFT
constexpr uint32_t Center = 0x0001;     // DT_CENTER
constexpr uint32_t Right = 0x0002;      // DT_RIGHT
constexpr uint32_t VCenter = 0x0004;    // DT_VCENTER
constexpr uint32_t SingleLine = 0x0020; // DT_SINGLELINE
} // namespace DrawTextFormat

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual void FillSolidRect(const Rect& rect, Colour colour) = 0;
    // A one-pixel frame inside `rect`: top and left edges in topLeft, bottom and right in
    // bottomRight (the original platform's Draw3dRect).
    virtual void Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) = 0;

    virtual void SelectPen(const Pen& pen) = 0;
    virtual void SelectBrush(const Brush& brush) = 0;
    virtual void SelectFont(const Font& font) = 0;
    virtual Pen CurrentPen() const = 0;
    virtual Brush CurrentBrush() const = 0;
    virtual Font CurrentFont() const = 0;

    virtual void MoveTo(Point p) = 0;
    virtual void LineTo(Point p) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    virtual void Polygon(std::span<const Point> points) = 0;
    virtual void Rectangle(const Rect& rect) = 0;
    virtual void Ellipse(const Rect& bounds) = 0;

    virtual void SetTextColour(Colour colour) = 0;
    virtual void SetBackColour(Colour colour) = 0;
    virtual void SetBackgroundMode(BackgroundMode mode) = 0;
    // Text with its top-left corner at `at`; `rect` is used for TextOut::Opaque/Clipped.
    virtual void ExtTextOut(Point at, uint32_t options, const Rect& rect,
                            std::u16string_view text) = 0;
    // Single-line text placed in `rect` by DrawTextFormat flags (no wrapping).
    virtual void DrawText(std::u16string_view text, const Rect& rect, uint32_t format) = 0;
    // Width and height of `text` in the current font (height is the font's line height even
    // for empty text).
    virtual Size GetTextExtent(std::u16string_view text) const = 0;

    // The antialiasing of oblique lines, ellipses and polygon outlines described above.
    virtual void SetAntialiasing(bool /*on*/) {}
    virtual bool Antialiasing() const { return false; }

    // Saves pen, brush, font, colours, background mode, antialiasing and current position;
    // Restore takes back the most recent save.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    // An off-screen surface of the same kind, `size` pixels, filled white; null when it cannot
    // be made (the caller then paints straight into this context).
    virtual std::unique_ptr<DeviceContext> CreateCompatible(Size size) const = 0;
    // Copies `size` pixels of `source` from `sourceOrigin` to `destination` in this context.
    // `source` must come from CreateCompatible of the same backend.
    virtual void BlitFrom(const DeviceContext& source, Point sourceOrigin, Point destination,
                          Size size) = 0;
};

} // namespace platform
