// CZRKActiveGraph: the 3D surface of all visible lines: a grid of nodes read once, drawn as
// quads from the back line to the front and from left to right, each as two filled triangles
// outlined as one quad, then the node markers of flagged cells and of the current cell.
//
// The outline is drawn as the quad's four edges over both triangles, filled without a pen,
// rather than as two outlined triangles with their shared edge painted over in the fill colour:
// the graph draws with antialiasing, and a smoothed edge is a blend that painting over it
// again does not take back, so the painted-over diagonal would stay as a grey line. The
// picture is the one the painted-over diagonal gives without antialiasing: quads in their fill
// colour, outlined in black.
#include "zrk_active_graph.h"

#include "graph_flag_overlay.h"
#include "graph_projection.h"
#include "graph_selection.h"
#include "model/map_zone_list.h"
#include "model/ss_mode.h"
#include "surface_shading.h"

#include <array>
#include <cmath>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

// The visible grid: k points by p lines of normalised values and flag words, line-major, and
// the size of one quad for the shading's light.
struct CZRKActiveGraph::SurfaceGrid {
    IndexRange along;
    IndexRange lines;
    uint32_t points = 0;
    std::vector<float> units;
    std::vector<uint32_t> flags;
    SurfacePatch patch; // heights filled in per quad

    size_t At(uint32_t j, uint32_t q) const { return size_t(q) * points + j; }
};

// One quad: corners A (j, q), B (j+1, q), C (j, q-1), D (j+1, q-1); A and B lie on the line
// further back.
struct CZRKActiveGraph::SurfaceQuad {
    std::array<uint32_t, 4> j{};
    std::array<uint32_t, 4> q{};
    std::array<float, 4> u{};
    std::array<uint32_t, 4> flags{};
    std::array<Point, 4> at{};
};

namespace {

constexpr platform::Pen kNullPen{platform::Colour(0), 1, true};

// Node (j, q) on screen: x = L + trunc(j × fw/(k-1) + q × ox/(p-1)), computed exactly;
// y = B - trunc(u × fh + q × oy/(p-1)).
struct SurfaceProjection {
    Rect plot;
    BoxGeometry box;
    int64_t pointSteps = 1; // k - 1
    int64_t lineSteps = 1;  // p - 1

    Point Node(uint32_t j, uint32_t q, float u) const {
        const int64_t along = TruncatedSum(int64_t(j) * box.frontWidth, pointSteps,
                                           int64_t(q) * box.depthX, lineSteps);
        const double rise =
            double(u) * box.frontHeight + double(q) * box.depthY / double(lineSteps);
        return {plot.left + int32_t(along), plot.bottom - TruncatePixel(rise)};
    }
};

// A quad is left out when all its corners lie below the plot, or all above; one with an
// unreadable corner has nothing to draw.
bool IsQuadHidden(const std::array<float, 4>& u) {
    bool allBelow = true;
    bool allAbove = true;
    for (float corner : u) {
        if (std::isnan(corner))
            return true;
        allBelow = allBelow && corner < 0.0f;
        allAbove = allAbove && corner > 1.0f;
    }
    return allBelow || allAbove;
}

// The box's true depth for the light: the drawn depth offset is an oblique projection that
// halves it, as a cabinet drawing does.
double QuadDepth(const BoxGeometry& box) {
    return 2.0 * std::hypot(double(box.depthX), double(box.depthY));
}

Rect MarkerBox(Point at, int32_t r) {
    return {at.x - r, at.y - r, at.x + r, at.y + r};
}

} // namespace

void CZRKActiveGraph::DrawSurface(DeviceContext& dc, const Frame& frame) const {
    // Quads need two points and two lines (the steps divide by k - 1 and p - 1) and a depth
    // range to scale by.
    if (!frame.alongRange || !frame.lineRange || !HasDepthRange())
        return;
    if (frame.alongRange->Count() < 2 || frame.lineRange->Count() < 2)
        return;
    SurfaceGrid grid = ReadSurfaceGrid(*frame.alongRange, *frame.lineRange);
    const uint32_t lineCount = grid.lines.Count();
    grid.patch.alongSize = double(frame.box.frontWidth) / double(grid.points - 1);
    grid.patch.depthSize = QuadDepth(frame.box) / double(lineCount - 1);
    grid.patch.heightSize = frame.box.frontHeight;
    const SurfaceProjection projection{frame.layout.plot, frame.box, grid.points - 1,
                                       lineCount - 1};
    const int32_t r = SurfaceMarkerRadius(double(frame.box.frontWidth) / double(grid.points - 1));

    SelectBrushIfChanged(dc, m_colours[GraphColour::AllLines].Brush());
    for (uint32_t q = lineCount - 1; q >= 1; --q) {
        for (uint32_t j = 0; j + 1 < grid.points; ++j) {
            SurfaceQuad quad;
            quad.j = {j, j + 1, j, j + 1};
            quad.q = {q, q, q - 1, q - 1};
            for (size_t c = 0; c < 4; ++c)
                quad.u[c] = grid.units[grid.At(quad.j[c], quad.q[c])];
            if (IsQuadHidden(quad.u))
                continue;
            for (size_t c = 0; c < 4; ++c) {
                quad.flags[c] = grid.flags[grid.At(quad.j[c], quad.q[c])];
                quad.at[c] = projection.Node(quad.j[c], quad.q[c], quad.u[c]);
            }
            DrawQuad(dc, grid, quad);
            if (SsMode::IsNormal(frame.modeWord))
                DrawCornerMarkers(dc, quad, r);
            if (SsMode::ShowsCurrentCell(frame.modeWord))
                DrawCurrentMarker(dc, grid, quad, frame.current, r);
        }
    }
}

CZRKActiveGraph::SurfaceGrid CZRKActiveGraph::ReadSurfaceGrid(const IndexRange& along,
                                                              const IndexRange& lines) const {
    SurfaceGrid grid;
    grid.along = along;
    grid.lines = lines;
    grid.points = along.Count();
    grid.units.resize(size_t(grid.points) * lines.Count());
    grid.flags.resize(grid.units.size());
    for (uint32_t q = 0; q < lines.Count(); ++q) {
        for (uint32_t j = 0; j < grid.points; ++j) {
            const auto index = CellOf({along.first + j, lines.first + q});
            grid.units[grid.At(j, q)] = index ? UnitOfCell(*index) : std::nanf("");
            grid.flags[grid.At(j, q)] = index ? ShadowOfCell(*index) : 0;
        }
    }
    return grid;
}

void CZRKActiveGraph::DrawQuad(DeviceContext& dc, const SurfaceGrid& grid,
                               const SurfaceQuad& quad) const {
    const AlongLine backLeft{grid.along.first + quad.j[0], grid.lines.first + quad.q[0]};
    const AlongLine frontRight{grid.along.first + quad.j[3], grid.lines.first + quad.q[3]};
    const bool selected = IsSelected(backLeft) && IsSelected(frontRight);
    platform::Brush fill =
        m_colours[selected ? GraphColour::Cursor : GraphColour::AllLines].Brush();
    // The zone of the back-left cell colours the quad. A zone whose colour was never set has
    // no brush yet and leaves the quad's own.
    const CSSMapZone* zone =
        m_zones ? m_zones->FindZone(HorizontalOf(backLeft), VerticalOf(backLeft)) : nullptr;
    if (zone && zone->backgroundBrush)
        fill = *zone->backgroundBrush;
    if (m_surfaceShading) {
        SurfacePatch patch = grid.patch;
        patch.u = quad.u;
        const bool ramp = !selected && !(zone && zone->backgroundBrush);
        const float mean = (quad.u[0] + quad.u[1] + quad.u[2] + quad.u[3]) / 4.0f;
        fill.colour = LitColour(ramp ? HeightRampColour(mean) : fill.colour, PatchLight(patch));
    }

    SelectBrushIfChanged(dc, fill);
    SelectPenIfChanged(dc, kNullPen);
    const std::array<Point, 3> acd = {quad.at[0], quad.at[2], quad.at[3]};
    const std::array<Point, 3> abd = {quad.at[0], quad.at[1], quad.at[3]};
    dc.Polygon(acd);
    dc.Polygon(abd);
    SelectPenIfChanged(dc, kBlackPen);
    const std::array<Point, 5> outline = {quad.at[2], quad.at[0], quad.at[1], quad.at[3],
                                          quad.at[2]};
    dc.Polyline(outline);
}

void CZRKActiveGraph::DrawCornerMarkers(DeviceContext& dc, const SurfaceQuad& quad,
                                        int32_t r) const {
    const GraphColourSlot& cursor = m_colours[GraphColour::Cursor];
    for (size_t c = 0; c < 4; ++c) {
        if ((quad.flags[c] & kSurfaceMarkedFlags) == 0)
            continue;
        const auto overlay = SurfaceNodeOverlay(quad.flags[c]);
        if (!overlay)
            continue;
        SelectPenIfChanged(dc, cursor.Pen());
        SelectBrushIfChanged(dc, cursor.Brush());
        dc.Ellipse(MarkerBox(quad.at[c], r));
        SelectPenIfChanged(dc, m_colours[*overlay].Pen());
        SelectBrushIfChanged(dc, m_colours[*overlay].Brush());
        dc.Ellipse(MarkerBox(quad.at[c], r - 1));
    }
}

void CZRKActiveGraph::DrawCurrentMarker(DeviceContext& dc, const SurfaceGrid& grid,
                                        const SurfaceQuad& quad, const AlongLine& current,
                                        int32_t r) const {
    for (size_t c = 0; c < 4; ++c) {
        const bool isCurrent = grid.along.first + quad.j[c] == current.along &&
                               grid.lines.first + quad.q[c] == current.line;
        if (!isCurrent)
            continue;
        SelectPenIfChanged(dc, m_colours[GraphColour::Cursor].Pen());
        SelectBrushIfChanged(dc, m_colours[GraphColour::Cursor].Brush());
        dc.Ellipse(MarkerBox(quad.at[c], r));
        SelectBrushIfChanged(dc, m_colours[GraphColour::AllLines].Brush());
    }
}

} // namespace zrk
