// CZRKActiveGraph: the graph of the map beside the spreadsheet: a 2D line graph (cell value
// against one input axis, one polyline per map line) or a pseudo-3D view (the lines set back
// one behind the other in an oblique box, or, with all lines shown, a filled surface).
//
// Axes: the horizontal axis is the map's axis 1 (axis 0 for a one-axis map), the vertical axis
// the map's axis 0 (none for a one-axis map), the depth axis the cell value, drawn upwards.
// With the row/column view flag 0 (and always for a one-axis map) a line runs along the
// horizontal axis and lines are stacked along the vertical one; with 1 the roles swap. The
// axis a line runs along is the "along" axis, the one the lines are stacked on the "line" axis.
//
// The graph owns nothing but its colours and fonts: every pointer it is given is borrowed and
// may be null; a missing pointer disables what needs it. Host values are read at every use.
// Unwired shared state reads as the view state's start values.
//
// Files: _init (setters, initialisation, limits), _axes (axes, ranges, cells), _hover (hover
// values, line-axis value, current-cell point, drags), _input (mouse buttons and keys), _draw
// (paint order, box, placeholder), _draw_strip, _draw_scales, _draw_lines, _draw_surface.
#pragma once

#include "graph_axis.h"
#include "graph_axis_source.h"
#include "graph_colour_set.h"
#include "graph_layout.h"
#include "graph_lines.h"
#include "graph_viewing_limits.h"
#include "model/bound_roles.h"
#include "model/zrk_cell_types.h"
#include "platform/device_context.h"
#include "platform/font.h"
#include "platform/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class ControlSite;
}

namespace zrk {

class CMapZoneList;
class CZRKData_Parameter;
class GraphSheetLink;
struct IZRKDisplayOUT1;

// A label value of the title strip and whether it holds something to show.
struct GraphLabelValue {
    float value = 0.0f;
    uint8_t valid = 0;
};

// Bits the graph adds to a cell's flag word while drawing lines.
namespace GraphCellBit {
constexpr uint32_t Selected = 0x40000000u;
constexpr uint32_t Current = 0x80000000u;
} // namespace GraphCellBit

enum class GraphDrag { Left, Right };

// What a title-strip label shows: a title, and optionally units and the decimals of its value
// (host strings and numbers, borrowed).
struct GraphStripLabel {
    const char16_t* title = nullptr;
    const char16_t* units = nullptr;
    const uint16_t* precision = nullptr;
};

class CZRKActiveGraph {
public:
    CZRKActiveGraph();
    virtual ~CZRKActiveGraph();
    CZRKActiveGraph(const CZRKActiveGraph&) = delete;
    CZRKActiveGraph& operator=(const CZRKActiveGraph&) = delete;

    // --- Shared view state, wired once by the control's constructor ------------------------
    void Set3DModeRef(uint8_t* graph3D) { m_graph3D = graph3D; }
    void SetLineModeRef(uint8_t* displayLines) { m_displayLines = displayLines; }
    void SetMappingModeRef(uint16_t* mappingMode) { m_mappingMode = mappingMode; }
    void SetIndexedFlagRefs(uint8_t* horizontalIndexed, uint8_t* verticalIndexed);
    void SetCurrentCellRefs(uint32_t* horizontal, uint32_t* vertical);
    void SetSecondCursorRefs(uint32_t* horizontal, uint32_t* vertical, uint8_t* rowColumnView);
    void SetSelectionRefs(uint32_t* horizontalStart, uint32_t* verticalStart,
                          uint32_t* horizontalEnd, uint32_t* verticalEnd);
    void SetHostEvents(IZRKDisplayOUT1* events) { m_events = events; }
    // The control's side: its window services (pointer shape, screen coordinates), its zone
    // list (the surface's zone colours) and its "set ss mode" word (marker suppression).
    void SetOwnerLinks(platform::ControlSite* site, const CMapZoneList* zones,
                       const uint16_t* ssMode);
    void SetSheetLink(GraphSheetLink* sheet) { m_sheet = sheet; }

    // --- The host's description, handed over at every layout --------------------------------
    void SetMapParameter(CZRKData_Parameter* map) { m_map = map; }
    // Kept for the host's sake; cells are read through the map parameter.
    void SetMapBuffers(uint16_t* datamap, uint16_t* shadowmap, const int32_t* ncells,
                       const uint16_t* bytespercell);
    void SetHorizontalSource(const GraphAxisSource& source) { m_horizontal = source; }
    void SetVerticalSource(const GraphAxisSource& source) { m_vertical = source; }
    void SetDepthSource(const GraphAxisSource& source) { m_depth = source; }
    // The sites, the live value (the strip's output label) and its partner, the axis tables.
    void SetRoles(const BoundRoles& roles) { m_roles = roles; }
    const BoundRoles& Roles() const { return m_roles; }

    // The graph side of the binding: checks the map record (CheckMapRecord), hands the graph
    // the map and its axis sources, and while `limitsPending` is set computes both sets of
    // viewing limits and clears it. `invertedMap` tells whether the map's display bounds run
    // downwards (then the depth source gets them swapped); the control passes it on to the
    // spreadsheet. The axis tables must have been set first (the sheet side of the binding).
    BindStatus InitialiseGraph(CZRKData_Parameter* map, uint8_t& limitsPending, bool& invertedMap);

    // --- Viewing limits ----------------------------------------------------------------------
    GraphViewingLimits& CurrentLimits() { return m_limits; }
    const GraphViewingLimits& CurrentLimits() const { return m_limits; }
    GraphViewingLimits& DefaultLimits() { return m_defaultLimits; }
    const GraphViewingLimits& DefaultLimits() const { return m_defaultLimits; }
    // 1 when the limits were computed for a two-axis map.
    uint8_t LimitsTwoDimensional() const { return m_limitsTwoDimensional; }

    // --- Colours -----------------------------------------------------------------------------
    // Replaces a slot's colour; its pen and brush follow. ("set current line colour" sets
    // Style0 and Style3.)
    void SetColour(GraphColour slot, platform::Colour colour) { m_colours.Set(slot, colour); }
    const GraphColourSet& Colours() const { return m_colours; }

    // --- Painting ----------------------------------------------------------------------------
    // Paints into `area`; true when the graph (not the "..." placeholder) was drawn.
    bool Draw(platform::DeviceContext& dc, const platform::Rect& area);

    // --- Surface shading ("set graph surface shading") -------------------------------------
    // An extension, off at start and not part of the state string: the 3D surface coloured by
    // height and lit from the viewer's side (graph/surface_shading.h) instead of one colour.
    void SetSurfaceShading(bool on) { m_surfaceShading = on; }
    bool SurfaceShading() const { return m_surfaceShading; }

    // --- Hover, values and drags ---------------------------------------------------------------
    // The mouse at client (x, y), or (0, 0) after a 3D paint. Returns whether to repaint.
    bool UpdateHoverValues(int32_t x, int32_t y);
    // The title strip's line-axis value at the current line (two-axis maps only).
    void ComputeLineAxisValue();
    // Where the current cell is drawn in the 2D plot (its along position among the visible
    // break-points, its value by the depth viewing limits), held inside the plot's edges: the
    // point a value drag starts from, so that the value follows the pointer from there. False
    // (point untouched) in 3D, without the map, without a depth range, without break-points on
    // the along axis or when the cell cannot be read.
    bool GetCurrentCellPoint(platform::Point& point) const;
    // Starts a drag from the nearest break-point of the last 2D hover: the current along
    // index, the anchor and the second cursor's along index become that break-point (kept
    // inside the along axis, which may have shrunk since the hover).
    void BeginDrag(GraphDrag drag);
    void EndDrags() { m_leftDrag = m_rightDrag = false; }

    // --- Mouse and keys ------------------------------------------------------------------------
    // The control calls these for input in the graph's area, and the button releases wherever
    // they happen; points are client coordinates of the control's window. Each returns whether
    // the control must repaint. Clicks choose the current cell and start a drag only inside the
    // plot and while the host is not mapping: a left drag moves the selection's values with the
    // pointer, a right drag selects along the current line.
    bool OnMouseMove(platform::Point at);
    bool OnLButtonDown(platform::Point at);
    bool OnLButtonUp(platform::Point at);
    bool OnRButtonDown(platform::Point at);
    bool OnRButtonUp(platform::Point at);
    bool OnLButtonDblClk(platform::Point at);
    // Shift+F3 toggles the 3D mode, Shift+F2 steps the lines shown 0 -> 1 -> 2 -> 3 -> 0; both
    // only for a two-axis map. Modifiers are 1 while held, 0 otherwise; key is a Key:: code.
    bool OnKeyDown(int32_t shift, int32_t ctrl, int32_t alt, int32_t key);

    // --- The host description the viewing limits dialog reads ---------------------------------
    const CZRKData_Parameter* MapParameter() const { return m_map; }
    const CZRKData_Parameter* HorizontalTable() const { return m_roles.horizontalTable; }
    const CZRKData_Parameter* VerticalTable() const { return m_roles.verticalTable; }

    // --- State kept from the last paint and hover ------------------------------------------
    const platform::Rect& LastArea() const { return m_lastArea; }
    const platform::Rect& PlotRect() const { return m_plot; }
    const platform::Rect& StripRect() const { return m_strip; }
    const GraphLabelValue& AlongValue() const { return m_alongValue; }
    const GraphLabelValue& DepthValue() const { return m_depthValue; }
    const GraphLabelValue& LineAxisValue() const { return m_lineAxisValue; }
    bool IsCursorInside() const { return m_cursorInside; }
    uint32_t NearestIndex() const { return m_nearestIndex; }
    uint32_t AnchorIndex() const { return m_anchorIndex; }
    bool IsLeftDrag() const { return m_leftDrag; }
    bool IsRightDrag() const { return m_rightDrag; }

    // A two-axis graph: the vertical source is fully described.
    bool IsTwoDimensional() const { return m_vertical.IsComplete(); }

    // Fonts: scales and placeholder; the title strip.
    static constexpr int32_t kScaleFontTenths = 85;
    static constexpr int32_t kStripFontTenths = 80;

private:
    // A cell as the along/line pair of the current view.
    struct AlongLine {
        uint32_t along = 0;
        uint32_t line = 0;
    };
    // Everything one paint needs, read once at its start.
    struct Frame {
        GraphLayout layout;
        BoxGeometry box;
        bool threeD = false; // 3D flag on and a two-axis map
        uint8_t lineMode = 0;
        uint16_t modeWord = 0;
        GraphAxis along;
        GraphAxis line;
        std::optional<IndexRange> alongRange;
        std::optional<IndexRange> lineRange;
        AlongLine current;
    };
    // One map line's visible points, read once per line.
    struct LinePoints {
        std::vector<float> units;    // normalised values; NaN where a cell cannot be read
        std::vector<uint32_t> flags; // flag word plus the graph's selection and current bits
    };

    // _init
    void ComputeLimits(const CZRKData_Parameter& map);

    // _axes: shared state, axes, ranges and cells.
    bool IsThreeD() const;
    bool IsColumnView() const;
    uint16_t ModeWord() const { return m_ssMode ? *m_ssMode : 0; }
    GraphAxis HorizontalAxis() const;
    GraphAxis VerticalAxis() const;
    GraphAxis AlongAxis() const;
    GraphAxis LineAxis() const;
    std::optional<IndexRange> AlongRange(const GraphAxis& along) const;
    std::optional<IndexRange> LineRange(const GraphAxis& line) const;
    AlongLine CurrentCell() const;
    uint32_t HorizontalOf(const AlongLine& cell) const;
    uint32_t VerticalOf(const AlongLine& cell) const;
    std::optional<CellIndex> CellOf(const AlongLine& cell) const;
    std::optional<CellIndex> CellAt(uint32_t horizontal, uint32_t vertical) const;
    bool IsSelected(const AlongLine& cell) const;
    bool HasDepthRange() const { return m_limits.depthMaximum != m_limits.depthMinimum; }
    float UnitOfCell(CellIndex cell) const;
    uint32_t ShadowOfCell(CellIndex cell) const;
    Frame MakeFrame(const GraphLayout& layout) const;

    // _hover
    bool UpdateHover3D();
    bool UpdateHover2D(int32_t x, int32_t y);
    void UpdateAlongHover(int32_t x);
    void DragSelection();
    void DragValues(float target);
    bool IsMapping() const { return m_mappingMode && *m_mappingMode != 0; }

    void CollapseSelectionToCurrentCell();

    // _input
    bool PressButton(GraphDrag drag, platform::Point at);
    void MovePointerToCurrentCell();

    // _draw
    void DrawPlaceholder(platform::DeviceContext& dc, const platform::Rect& area) const;
    void DrawPlotFrame(platform::DeviceContext& dc, const GraphLayout& layout) const;
    void DrawBoxWalls(platform::DeviceContext& dc, const Frame& frame) const;
    // _draw_scales
    void DrawDepthScale(platform::DeviceContext& dc, const Frame& frame) const;
    void DrawAlongScale(platform::DeviceContext& dc, const Frame& frame) const;
    // _draw_lines
    void DrawLines(platform::DeviceContext& dc, const Frame& frame) const;
    void ReadLine(const Frame& frame, uint32_t line, LinePoints& points) const;
    void DrawLine(platform::DeviceContext& dc, const platform::Rect& band, LineStyle style,
                  uint16_t modeWord, const LinePoints& points) const;
    // _draw_surface
    struct SurfaceGrid;
    struct SurfaceQuad;
    void DrawSurface(platform::DeviceContext& dc, const Frame& frame) const;
    SurfaceGrid ReadSurfaceGrid(const IndexRange& along, const IndexRange& lines) const;
    void DrawQuad(platform::DeviceContext& dc, const SurfaceGrid& grid,
                  const SurfaceQuad& quad) const;
    void DrawCornerMarkers(platform::DeviceContext& dc, const SurfaceQuad& quad, int32_t r) const;
    void DrawCurrentMarker(platform::DeviceContext& dc, const SurfaceGrid& grid,
                           const SurfaceQuad& quad, const AlongLine& current, int32_t r) const;
    // _draw_strip
    void DrawTitleStrip(platform::DeviceContext& dc, const Frame& frame) const;
    GraphStripLabel DepthLabel() const;
    // The label of the horizontal axis (true) or the vertical axis (false).
    GraphStripLabel AxisLabel(bool horizontal) const;

    // Links and shared state.
    uint8_t* m_graph3D = nullptr;
    uint8_t* m_displayLines = nullptr;
    uint16_t* m_mappingMode = nullptr;
    uint8_t* m_horizontalIndexed = nullptr;
    uint8_t* m_verticalIndexed = nullptr;
    uint32_t* m_currentHorizontal = nullptr;
    uint32_t* m_currentVertical = nullptr;
    uint32_t* m_secondHorizontal = nullptr;
    uint32_t* m_secondVertical = nullptr;
    uint8_t* m_rowColumnView = nullptr;
    uint32_t* m_selHorizontalStart = nullptr;
    uint32_t* m_selVerticalStart = nullptr;
    uint32_t* m_selHorizontalEnd = nullptr;
    uint32_t* m_selVerticalEnd = nullptr;
    IZRKDisplayOUT1* m_events = nullptr;
    platform::ControlSite* m_site = nullptr;
    const CMapZoneList* m_zones = nullptr;
    const uint16_t* m_ssMode = nullptr;
    GraphSheetLink* m_sheet = nullptr;

    // The host's description.
    CZRKData_Parameter* m_map = nullptr;
    uint16_t* m_datamap = nullptr;
    uint16_t* m_shadowmap = nullptr;
    const int32_t* m_ncells = nullptr;
    const uint16_t* m_bytespercell = nullptr;
    GraphAxisSource m_horizontal;
    GraphAxisSource m_vertical;
    GraphAxisSource m_depth;
    BoundRoles m_roles;

    // Viewing limits.
    GraphViewingLimits m_limits;
    GraphViewingLimits m_defaultLimits;
    uint8_t m_limitsTwoDimensional = 0;

    // Layout, kept from the last paint.
    GraphMargins m_margins;
    float m_frontWidthFraction = 0.8f;
    float m_frontHeightFraction = 0.675f;
    platform::Rect m_lastArea;
    platform::Rect m_plot;
    platform::Rect m_strip;

    // Hover and drag state.
    bool m_cursorInside = false;
    GraphLabelValue m_alongValue;
    GraphLabelValue m_depthValue;
    GraphLabelValue m_lineAxisValue;
    bool m_rightDrag = false;
    bool m_leftDrag = false;
    uint32_t m_nearestIndex = 0;
    uint32_t m_anchorIndex = 0;
    bool m_dragUndoSaved = false; // the left drag has saved the selection's undo record

    GraphColourSet m_colours;
    bool m_surfaceShading = false;
    platform::Font m_scaleFont{u"Arial", kScaleFontTenths, false};
    platform::Font m_stripFont{u"Arial", kStripFontTenths, false};
};

} // namespace zrk
