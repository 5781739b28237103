/*
 * Implements the recording context. Each drawing or state call first updates the current State
 * where it has one, then appends a DrawCall through Record, which stamps it with the pen, brush,
 * font, colours, background mode and antialiasing in force at that moment. MoveTo and LineTo share
 * the current position, so a LineTo records both of its ends. SaveState and RestoreState keep a
 * stack of whole States. Text is measured with fixed arithmetic, and the inspection helpers scan
 * the recorded calls in drawing order.
 */
#include "recording_device_context.h"

namespace platform {

// Returns a reference into m_calls so the caller can fill in the operation's own fields. The
// reference stays valid only until the next push_back, so each caller finishes with it before
// recording again.
DrawCall& RecordingDeviceContext::Record(DrawOp op) {
    DrawCall call;
    call.op = op;
    call.pen = m_state.pen;
    call.brush = m_state.brush;
    call.font = m_state.font;
    call.textColour = m_state.textColour;
    call.backColour = m_state.backColour;
    call.backgroundMode = m_state.backgroundMode;
    call.antialiasing = m_state.antialiasing;
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

void RecordingDeviceContext::FillSolidRect(const Rect& rect, Colour colour) {
    auto& call = Record(DrawOp::FillSolidRect);
    call.rect = rect;
    call.colour = colour;
}

void RecordingDeviceContext::Draw3dRect(const Rect& rect, Colour topLeft, Colour bottomRight) {
    auto& call = Record(DrawOp::Draw3dRect);
    call.rect = rect;
    call.colour = topLeft;
    call.colour2 = bottomRight;
}

void RecordingDeviceContext::SelectPen(const Pen& pen) {
    // The state changes before the call is recorded, so the SelectPen call itself already carries
    // the new pen. The same order holds for brush, font, colours and background mode.
    m_state.pen = pen;
    Record(DrawOp::SelectPen);
}

void RecordingDeviceContext::SelectBrush(const Brush& brush) {
    m_state.brush = brush;
    Record(DrawOp::SelectBrush);
}

void RecordingDeviceContext::SelectFont(const Font& font) {
    m_state.font = font;
    Record(DrawOp::SelectFont);
}

void RecordingDeviceContext::MoveTo(Point p) {
    m_state.position = p;
    Record(DrawOp::MoveTo).from = p;
}

void RecordingDeviceContext::LineTo(Point p) {
    auto& call = Record(DrawOp::LineTo);
    // The start is the position left by the previous MoveTo or LineTo, so consecutive LineTo calls
    // record a connected path. The position advances only after both ends are stored.
    call.from = m_state.position;
    call.to = p;
    m_state.position = p;
}

void RecordingDeviceContext::Polyline(std::span<const Point> points) {
    // Polyline and Polygon copy the points into the call and leave the current position unchanged.
    Record(DrawOp::Polyline).points.assign(points.begin(), points.end());
}

void RecordingDeviceContext::Polygon(std::span<const Point> points) {
    Record(DrawOp::Polygon).points.assign(points.begin(), points.end());
}

void RecordingDeviceContext::Rectangle(const Rect& rect) {
    Record(DrawOp::Rectangle).rect = rect;
}

void RecordingDeviceContext::Ellipse(const Rect& bounds) {
    Record(DrawOp::Ellipse).rect = bounds;
}

void RecordingDeviceContext::SetTextColour(Colour colour) {
    m_state.textColour = colour;
    Record(DrawOp::SetTextColour).colour = colour;
}

void RecordingDeviceContext::SetBackColour(Colour colour) {
    m_state.backColour = colour;
    Record(DrawOp::SetBackColour).colour = colour;
}

void RecordingDeviceContext::SetBackgroundMode(BackgroundMode mode) {
    m_state.backgroundMode = mode;
    Record(DrawOp::SetBackgroundMode);
}

void RecordingDeviceContext::ExtTextOut(Point at, uint32_t options, const Rect& rect,
                                        std::u16string_view text) {
    auto& call = Record(DrawOp::ExtTextOut);
    call.from = at;
    call.options = options;
    call.rect = rect;
    call.text = text;
}

void RecordingDeviceContext::DrawText(std::u16string_view text, const Rect& rect, uint32_t format) {
    auto& call = Record(DrawOp::DrawText);
    call.text = text;
    call.rect = rect;
    call.options = format;
}

Size RecordingDeviceContext::TextExtent(const Font& font, std::u16string_view text) {
    int32_t em = font.PixelHeight();
    // For example, a 12-pixel em gives (12 + 1) / 2 = 6 pixels per character, or 7 when bold. So
    // u"abc" in bold measures 21 × 14.
    int32_t charWidth = (em + 1) / 2 + (font.bold ? 1 : 0);
    return {int32_t(text.size()) * charWidth, em + 2};
}

Size RecordingDeviceContext::GetTextExtent(std::u16string_view text) const {
    return TextExtent(m_state.font, text);
}

void RecordingDeviceContext::SaveState() {
    // The whole State is pushed, including pen, font, colours and current position.
    m_saved.push_back(m_state);
    Record(DrawOp::SaveState);
}

void RecordingDeviceContext::RestoreState() {
    // A restore with nothing saved leaves the state untouched but is still recorded, so
    // Count(DrawOp::RestoreState) also counts unmatched restores.
    if (!m_saved.empty()) {
        m_state = m_saved.back();
        m_saved.pop_back();
    }
    Record(DrawOp::RestoreState);
}

std::unique_ptr<DeviceContext> RecordingDeviceContext::CreateCompatible(Size size) const {
    // The new context is an empty recorder of the requested size with default state; it does not
    // inherit this context's pen, font or colours.
    return std::make_unique<RecordingDeviceContext>(size);
}

void RecordingDeviceContext::BlitFrom(const DeviceContext&, Point sourceOrigin, Point destination,
                                      Size size) {
    // Only the origins and the size are recorded; the source context itself is not inspected.
    auto& call = Record(DrawOp::BlitFrom);
    call.from = sourceOrigin;
    call.to = destination;
    call.size = size;
}

std::vector<const DrawCall*> RecordingDeviceContext::CallsOf(DrawOp op) const {
    // The pointers point into m_calls, so any later recorded call or Clear can invalidate them.
    std::vector<const DrawCall*> found;
    for (const auto& call : m_calls)
        if (call.op == op)
            found.push_back(&call);
    return found;
}

std::vector<std::u16string> RecordingDeviceContext::Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& call : m_calls)
        if (call.op == DrawOp::ExtTextOut || call.op == DrawOp::DrawText)
            texts.push_back(call.text);
    return texts;
}

const DrawCall* RecordingDeviceContext::FindText(std::u16string_view text) const {
    // Returns the first match in drawing order; a later call drawing the same text is not reached.
    for (const auto& call : m_calls)
        if ((call.op == DrawOp::ExtTextOut || call.op == DrawOp::DrawText) && call.text == text)
            return &call;
    return nullptr;
}

size_t RecordingDeviceContext::Count(DrawOp op) const {
    size_t n = 0;
    for (const auto& call : m_calls)
        n += call.op == op;
    return n;
}

} // namespace platform
