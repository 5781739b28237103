// CZRKActiveGraph: the map lines, in 2D over the whole plot or in 3D each in its slice of the
// box: clipped segments, point markers, the current cell's cross and the flag overlays.
#include "zrk_active_graph.h"

#include "graph_flag_overlay.h"
#include "graph_projection.h"
#include "graph_selection.h"
#include "model/ss_mode.h"

#include <cmath>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

// Slice of line q of p visible lines in the 3D box: the front face moved q/(p-1) of the way to
// the back wall (q/p for a single line, which stays at the front).
Rect SliceRect(const Rect& plot, const BoxGeometry& box, uint32_t q, uint32_t lines) {
    const int64_t divisor = lines > 1 ? lines - 1 : lines;
    const int32_t x = plot.left + StepOffset(q, box.depthX, divisor);
    const int32_t y = plot.bottom - StepOffset(q, box.depthY, divisor);
    return {x, y - box.frontHeight, x + box.frontWidth, y};
}

} // namespace

void CZRKActiveGraph::DrawLines(DeviceContext& dc, const Frame& frame) const {
    // Nothing to place without break-points on both axes, and nothing to scale without a
    // depth range. A single visible point has no spacing (the positions divide by k - 1).
    if (!frame.alongRange || !frame.lineRange || !HasDepthRange())
        return;
    if (frame.alongRange->Count() < 2)
        return;
    const auto shown = LinesShown(*frame.lineRange, frame.current.line, frame.lineMode);
    LinePoints points;
    for (const ShownLine& line : shown) {
        ReadLine(frame, line.line, points);
        const uint32_t q = line.line - frame.lineRange->first;
        const Rect band = frame.threeD
                              ? SliceRect(frame.layout.plot, frame.box, q, frame.lineRange->Count())
                              : frame.layout.plot;
        DrawLine(dc, band, line.style, frame.modeWord, points);
    }
}

void CZRKActiveGraph::ReadLine(const Frame& frame, uint32_t line, LinePoints& points) const {
    const IndexRange along = *frame.alongRange;
    const uint32_t count = along.Count();
    points.units.resize(count);
    points.flags.resize(count);
    for (uint32_t j = 0; j < count; ++j) {
        const AlongLine cell{along.first + j, line};
        const auto index = CellOf(cell);
        points.units[j] = index ? UnitOfCell(*index) : std::nanf("");
        uint32_t flags = index ? ShadowOfCell(*index) : 0;
        if (IsSelected(cell))
            flags |= GraphCellBit::Selected;
        if (cell.along == frame.current.along && cell.line == frame.current.line)
            flags |= GraphCellBit::Current;
        points.flags[j] = flags;
    }
}

void CZRKActiveGraph::DrawLine(DeviceContext& dc, const Rect& band, LineStyle style,
                               uint16_t modeWord, const LinePoints& points) const {
    const size_t count = points.units.size();
    const GraphColourSlot& slot = m_colours.OfStyle(style);
    const GraphColourSlot& cursor = m_colours[GraphColour::Cursor];
    const bool suppressed = !SsMode::ShowsLineMarkers(modeWord);
    auto xOf = [&](size_t j) { return band.left + double(j) * band.Width() / double(count - 1); };
    auto yOf = [&](float u) { return RowOfUnit(u, band.top, band.bottom); };

    for (size_t j = 0; j + 1 < count; ++j) {
        const auto segment =
            ClipSegmentToUnit({xOf(j), points.units[j], xOf(j + 1), points.units[j + 1]});
        if (!segment)
            continue;
        const bool bothSelected =
            (points.flags[j] & points.flags[j + 1] & GraphCellBit::Selected) != 0;
        SelectPenIfChanged(dc, bothSelected ? cursor.Pen() : slot.Pen());
        dc.MoveTo({TruncatePixel(segment->xa), yOf(segment->ua)});
        dc.LineTo({TruncatePixel(segment->xb), yOf(segment->ub)});
    }

    for (size_t j = 0; j < count; ++j) {
        const float u = points.units[j];
        if (!IsInsideUnit(u))
            continue;
        const uint32_t flags = points.flags[j];
        const Point at{TruncatePixel(xOf(j)), yOf(u)};
        const bool selectedMarker = (flags & GraphCellBit::Selected) != 0 && !suppressed;
        const GraphColourSlot& marker = selectedMarker ? cursor : slot;
        SelectBrushIfChanged(dc, marker.Brush());
        SelectPenIfChanged(dc, marker.Pen());
        if ((flags & GraphCellBit::Current) != 0 && !suppressed) {
            dc.MoveTo({at.x - 9, at.y - 9});
            dc.LineTo({at.x + 9, at.y + 9});
            dc.MoveTo({at.x - 9, at.y + 9});
            dc.LineTo({at.x + 9, at.y - 9});
        }
        dc.Ellipse({at.x - 3, at.y - 3, at.x + 3, at.y + 3});
        const auto overlay = LinePointOverlay(flags);
        if (!overlay || suppressed)
            continue;
        dc.FillSolidRect({at.x - 4, at.y - 4, at.x + 4, at.y + 4}, slot.Colour());
        const platform::Brush previous = dc.CurrentBrush();
        SelectBrushIfChanged(dc, m_colours[*overlay].Brush());
        dc.Ellipse({at.x - 4, at.y - 4, at.x + 4, at.y + 4});
        SelectBrushIfChanged(dc, previous);
    }
}

} // namespace zrk
