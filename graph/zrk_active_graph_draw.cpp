// CZRKActiveGraph: the paint order, the placeholder, the plot frame and the 3D box walls.
#include "zrk_active_graph.h"

#include "graph_selection.h"

#include <array>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

constexpr uint32_t kPlaceholderFormat =
    platform::DrawTextFormat::Center | platform::DrawTextFormat::VCenter;

} // namespace

bool CZRKActiveGraph::Draw(DeviceContext& dc, const Rect& area) {
    if (area.IsNull())
        return false;
    dc.FillSolidRect(area, m_colours[GraphColour::Background].Colour());

    const GraphLayout layout = ComputeGraphLayout(area, m_margins);
    m_lastArea = area;
    m_plot = layout.plot;
    m_strip = layout.strip;
    if (!layout.usable) {
        DrawPlaceholder(dc, area);
        return false;
    }

    dc.SelectFont(m_scaleFont);
    DrawPlotFrame(dc, layout);
    if (!m_graph3D)
        return true;

    // Oblique lines, polygon outlines and markers are smoothed; the context's own setting is
    // given back at the end.
    const bool smooth = dc.Antialiasing();
    dc.SetAntialiasing(true);
    const Frame frame = MakeFrame(layout);
    if (frame.threeD)
        DrawBoxWalls(dc, frame);
    DrawDepthScale(dc, frame);
    DrawAlongScale(dc, frame);
    const bool drawsSurface = frame.threeD && frame.lineMode == 3;
    if (drawsSurface)
        DrawSurface(dc, frame);
    else
        DrawLines(dc, frame);
    if (frame.threeD)
        UpdateHoverValues(0, 0);
    ComputeLineAxisValue();
    DrawTitleStrip(dc, frame);
    dc.SetAntialiasing(smooth);
    return true;
}

// In the scale labels' colour straight on the graph's background: the text's cell is filled
// with the background colour, so no box shows around it.
void CZRKActiveGraph::DrawPlaceholder(DeviceContext& dc, const Rect& area) const {
    dc.SetTextColour(m_colours[GraphColour::AxisText].Colour());
    dc.SetBackColour(m_colours[GraphColour::Background].Colour());
    dc.DrawText(u"...", area, kPlaceholderFormat);
}

void CZRKActiveGraph::DrawPlotFrame(DeviceContext& dc, const GraphLayout& layout) const {
    dc.FillSolidRect(layout.plot, m_colours[GraphColour::PlotBackground].Colour());
    // The separator under the title strip: a 2-pixel sunken line in the system's colours, read
    // at paint time.
    const Rect& strip = layout.strip;
    const Rect separator{strip.left, strip.bottom - 2, strip.left + strip.Width(), strip.bottom};
    dc.Draw3dRect(separator, platform::GetSysColour(platform::SystemColour::DarkShadow3D),
                  platform::GetSysColour(platform::SystemColour::ButtonHighlight));
}

void CZRKActiveGraph::DrawBoxWalls(DeviceContext& dc, const Frame& frame) const {
    const int32_t left = frame.layout.plot.left;
    const int32_t bottom = frame.layout.plot.bottom;
    const BoxGeometry& b = frame.box;
    const std::array<Point, 4> leftWall = {
        Point{left, bottom}, Point{left, bottom - b.frontHeight},
        Point{left + b.depthX, bottom - b.depthY - b.frontHeight},
        Point{left + b.depthX, bottom - b.depthY}};
    const std::array<Point, 4> backWall = {
        Point{left + b.depthX, bottom - b.depthY},
        Point{left + b.depthX, bottom - b.depthY - b.frontHeight},
        Point{left + b.depthX + b.frontWidth, bottom - b.depthY - b.frontHeight},
        Point{left + b.depthX + b.frontWidth, bottom - b.depthY}};
    const std::array<Point, 4> floor = {Point{left, bottom},
                                        Point{left + b.depthX, bottom - b.depthY},
                                        Point{left + b.depthX + b.frontWidth, bottom - b.depthY},
                                        Point{left + b.frontWidth, bottom}};
    SelectPenIfChanged(dc, kBlackPen);
    SelectBrushIfChanged(dc, m_colours[GraphColour::LeftWall].Brush());
    dc.Polygon(leftWall);
    SelectBrushIfChanged(dc, m_colours[GraphColour::BackWall].Brush());
    dc.Polygon(backWall);
    SelectBrushIfChanged(dc, m_colours[GraphColour::Floor].Brush());
    dc.Polygon(floor);
}

} // namespace zrk
