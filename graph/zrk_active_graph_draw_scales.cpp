// CZRKActiveGraph: the depth-axis scale (value labels in the left column, grid or box lines)
// and the along-axis scale (break-point labels under the plot, grid lines or box ticks).
#include "zrk_active_graph.h"

#include "graph_projection.h"
#include "graph_selection.h"
#include "platform/text_format.h"

#include <array>
#include <cmath>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

void DrawStraight(DeviceContext& dc, Point from, Point to) {
    dc.MoveTo(from);
    dc.LineTo(to);
}

} // namespace

void CZRKActiveGraph::DrawDepthScale(DeviceContext& dc, const Frame& frame) const {
    if (!m_depth.HasDepthScale())
        return;
    const Rect& area = frame.layout.area;
    const Rect& plot = frame.layout.plot;
    const BoxGeometry& box = frame.box;
    const float minimum = m_limits.depthMinimum;
    const float maximum = m_limits.depthMaximum;
    const int decimals = *m_depth.precision;
    const int32_t columnWidth = m_margins.left;
    const Rect column{area.left, area.top, area.left + columnWidth, area.bottom};
    // In 3D the top label sits level with the front face's top edge.
    const int32_t topOffset =
        frame.threeD ? int16_t(TruncatePixel(float(box.height) * (1.0f - m_frontHeightFraction)))
                     : 0;

    dc.SetTextColour(m_colours[GraphColour::AxisText].Colour());
    dc.SetBackColour(m_colours[GraphColour::Background].Colour());
    SelectPenIfChanged(dc, frame.threeD ? kBlackPen : m_colours[GraphColour::Grid].Pen());

    auto label = [&](float value, int32_t centreY) {
        const std::u16string text = platform::FormatFixed(value, decimals);
        const platform::Size extent = dc.GetTextExtent(text);
        const int32_t x = area.left + int16_t((columnWidth - extent.width) / 2);
        dc.ExtTextOut({x, centreY - extent.height / 2}, platform::TextOut::Clipped, column, text);
    };
    auto gridLine = [&](int32_t y) {
        if (!frame.threeD)
            DrawStraight(dc, {plot.left - 3, y}, {plot.right, y});
    };

    gridLine(plot.bottom);
    label(minimum, plot.bottom);
    gridLine(plot.top);
    label(maximum, plot.top + topOffset);

    // Intermediate ticks every displayres from the minimum, accumulated in single precision.
    // A step that is not positive would never reach the maximum: no intermediate ticks. Nor
    // would one too small to move the accumulated value: the ticks end where it stalls.
    const float step = *m_depth.displayres;
    if (!(maximum > minimum) || !(step > 0.0f))
        return;
    const float height = float(box.height - topOffset);
    float previous = minimum;
    for (float v = minimum + step; v < maximum && v >= minimum && v != previous; v += step) {
        previous = v;
        const int32_t d = int16_t(TruncatePixel(height * (v - minimum) / (maximum - minimum)));
        const int32_t y = plot.bottom - d;
        if (frame.threeD) {
            const std::array<Point, 3> tick = {
                Point{plot.left, y}, Point{plot.left + box.depthX, y - box.depthY},
                Point{plot.left + box.depthX + box.frontWidth, y - box.depthY}};
            dc.Polyline(tick);
        }
        gridLine(y);
        label(v, y);
    }
}

void CZRKActiveGraph::DrawAlongScale(DeviceContext& dc, const Frame& frame) const {
    if (!frame.alongRange || !frame.alongRange->IsRun())
        return;
    const IndexRange range = *frame.alongRange;
    const int64_t steps = int64_t(range.last) - range.first;
    if (steps < 1)
        return;
    const Rect& plot = frame.layout.plot;
    const BoxGeometry& box = frame.box;
    const int32_t width = frame.threeD ? box.frontWidth : box.width;
    const auto decimals = frame.along.LabelPrecision();

    dc.SetTextColour(m_colours[GraphColour::AxisText].Colour());
    dc.SetBackColour(m_colours[GraphColour::Background].Colour());
    SelectPenIfChanged(dc, frame.threeD ? kBlackPen : m_colours[GraphColour::Grid].Pen());

    bool hasPrevious = false;
    Rect previous;
    for (uint32_t i = range.first;; ++i) {
        const int32_t x = plot.left + StepOffset(i - range.first, width, steps);
        // A label needs its value and its precision; one that cannot be formatted is left
        // out like a crowded one.
        const auto value = frame.along.Value(i);
        std::u16string text;
        Rect labelRect;
        bool shown = value && decimals;
        if (shown) {
            text = platform::FormatFixed(*value, *decimals);
            const platform::Size extent = dc.GetTextExtent(text);
            labelRect = {x - extent.width / 2, plot.bottom + 3, x + extent.width / 2,
                         plot.bottom + 3 + extent.height};
            shown = i == range.first || !hasPrevious || !LabelCrowds(previous, labelRect);
        }
        if (frame.threeD) {
            const std::array<Point, 4> tick = {
                Point{x, shown ? plot.bottom + 3 : plot.bottom}, Point{x, plot.bottom},
                Point{x + box.depthX, plot.bottom - box.depthY},
                Point{x + box.depthX, plot.bottom - box.depthY - box.frontHeight}};
            dc.Polyline(tick);
        } else {
            const int32_t lineEnd = shown ? labelRect.bottom + 3 : plot.bottom;
            DrawStraight(dc, {x, plot.top}, {x, lineEnd});
        }
        if (shown) {
            dc.ExtTextOut(labelRect.TopLeft(),
                          platform::TextOut::Opaque | platform::TextOut::Clipped, labelRect, text);
            previous = labelRect;
            hasPrevious = true;
        }
        if (i == range.last)
            break;
    }
}

} // namespace zrk
