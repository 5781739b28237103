// RecordingDeviceContext: a DeviceContext that draws nothing and records every call, with the
// pen, brush, font and text colours in force, so that a test can assert what a view drew:
//
//   platform::RecordingDeviceContext dc;
//   sheet.Paint(dc, area);
//   const auto* cell = dc.FindText(u"50.20");
//   ASSERT_NE(cell, nullptr);
//   EXPECT_EQ(cell->backColour, platform::Colour(0xFFFF00));
//
// Deterministic text metrics, independent of any font file: with em = Font::PixelHeight(),
// every character is (em + 1) / 2 pixels wide (bold adds 1) and a line is em + 2 pixels high.
// "Arial" 9 pt (em 12) therefore measures 6 px per character and 14 px high.
//
// Antialiasing is state, not a drawing: SetAntialiasing records no call of its own and shows in
// the `antialiasing` field of every call made while it is on.
#pragma once

#include "platform/device_context.h"

#include <string>
#include <vector>

namespace platform {

enum class DrawOp {
    FillSolidRect,
    Draw3dRect,
    SelectPen,
    SelectBrush,
    SelectFont,
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    SetTextColour,
    SetBackColour,
    SetBackgroundMode,
    ExtTextOut,
    DrawText,
    SaveState,
    RestoreState,
    BlitFrom,
};

// One recorded call. Fields that the operation does not use keep their defaults; the state
// fields (pen … backgroundMode) always hold what was in force when the call was made.
struct DrawCall {
    DrawOp op = DrawOp::FillSolidRect;
    Rect rect;                 // fills, frames, rectangles, ellipses, text rectangles
    Point from;                // LineTo: the start (current position); MoveTo/ExtTextOut: the point
    Point to;                  // LineTo: the end
    std::vector<Point> points; // Polyline, Polygon
    Colour colour;             // FillSolidRect, Draw3dRect top-left, Set*Colour
    Colour colour2;            // Draw3dRect bottom-right
    uint32_t options = 0;      // ExtTextOut options, DrawText format
    std::u16string text;
    Size size; // BlitFrom
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour;
    Colour backColour;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    bool antialiasing = false;
};

class RecordingDeviceContext : public DeviceContext {
public:
    RecordingDeviceContext() = default;
    explicit RecordingDeviceContext(Size size) : m_size(size) {}

    // DeviceContext
    void FillSolidRect(const Rect& rect, Colour colour) override;
    void Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) override;
    void SelectPen(const Pen& pen) override;
    void SelectBrush(const Brush& brush) override;
    void SelectFont(const Font& font) override;
    Pen CurrentPen() const override { return m_state.pen; }
    Brush CurrentBrush() const override { return m_state.brush; }
    Font CurrentFont() const override { return m_state.font; }
    void MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points) override;
    void Rectangle(const Rect& rect) override;
    void Ellipse(const Rect& bounds) override;
    void SetTextColour(Colour colour) override;
    void SetBackColour(Colour colour) override;
    void SetBackgroundMode(BackgroundMode mode) override;
    void SetAntialiasing(bool on) override { m_state.antialiasing = on; }
    bool Antialiasing() const override { return m_state.antialiasing; }
    void ExtTextOut(Point at, uint32_t options, const Rect& rect,
                    std::u16string_view text) override;
    void DrawText(std::u16string_view text, const Rect& rect, uint32_t format) override;
    Size GetTextExtent(std::u16string_view text) const override;
    void SaveState() override;
    void RestoreState() override;
    std::unique_ptr<DeviceContext> CreateCompatible(Size size) const override;
    void BlitFrom(const DeviceContext& source, Point sourceOrigin, Point destination,
                  Size size) override;

    // The metrics stated above, for any font.
    static Size TextExtent(const Font& font, std::u16string_view text);

    // Inspection.
    const std::vector<DrawCall>& Calls() const { return m_calls; }
    std::vector<const DrawCall*> CallsOf(DrawOp op) const;
    // Every text drawn (ExtTextOut and DrawText), in drawing order.
    std::vector<std::u16string> Texts() const;
    // The first text call drawing exactly `text`, or null.
    const DrawCall* FindText(std::u16string_view text) const;
    // The number of calls of `op` (state changes included).
    size_t Count(DrawOp op) const;
    Point CurrentPosition() const { return m_state.position; }
    Size SurfaceSize() const { return m_size; }
    void Clear() { m_calls.clear(); }

private:
    struct State {
        Pen pen{Colour(0), 1, false};
        Brush brush{Colour(0xFFFFFF), false};
        Font font;
        Colour textColour{0};
        Colour backColour{0xFFFFFF};
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        bool antialiasing = false;
        Point position;
    };

    DrawCall& Record(DrawOp op);

    State m_state;
    std::vector<State> m_saved;
    std::vector<DrawCall> m_calls;
    Size m_size;
};

} // namespace platform
