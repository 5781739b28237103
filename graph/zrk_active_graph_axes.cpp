// CZRKActiveGraph: the axes as the current view sees them, their visible ranges, and the
// cells behind along/line positions.
#include "zrk_active_graph.h"

#include "graph_projection.h"
#include "model/zrk_data_parameter.h"

#include <limits>

namespace zrk {
namespace {

// Shared state read through its pointer; an unwired pointer reads as `fallback`, the view
// state's start value.
template <typename T> T Read(const T* value, T fallback = T(0)) {
    return value ? *value : fallback;
}

bool IsInside(uint32_t i, const uint32_t* start, const uint32_t* end) {
    return Read(start) <= i && i <= Read(end);
}

} // namespace

bool CZRKActiveGraph::IsThreeD() const {
    return Read(m_graph3D) != 0 && IsTwoDimensional();
}

bool CZRKActiveGraph::IsColumnView() const {
    return IsTwoDimensional() && Read(m_rowColumnView) != 0;
}

GraphAxis CZRKActiveGraph::HorizontalAxis() const {
    const bool indexed = Read(m_horizontalIndexed, uint8_t(1)) != 0;
    return GraphAxis(m_horizontal, m_roles.horizontalTable, indexed, m_limits.horizontalMinimum,
                     m_limits.horizontalMaximum);
}

GraphAxis CZRKActiveGraph::VerticalAxis() const {
    const bool indexed = Read(m_verticalIndexed) != 0;
    return GraphAxis(m_vertical, m_roles.verticalTable, indexed, m_limits.verticalMinimum,
                     m_limits.verticalMaximum);
}

GraphAxis CZRKActiveGraph::AlongAxis() const {
    return IsColumnView() ? VerticalAxis() : HorizontalAxis();
}

GraphAxis CZRKActiveGraph::LineAxis() const {
    return IsColumnView() ? HorizontalAxis() : VerticalAxis();
}

std::optional<IndexRange> CZRKActiveGraph::AlongRange(const GraphAxis& along) const {
    return along.VisibleRange(UpperEnd::StrictlyBelow);
}

std::optional<IndexRange> CZRKActiveGraph::LineRange(const GraphAxis& line) const {
    // A one-axis map is a single line; so is a two-axis map with one line, whatever the limits.
    if (!IsTwoDimensional() || line.Count() == 1)
        return IndexRange{0, 0};
    return line.VisibleRange(UpperEnd::AtOrBelow);
}

CZRKActiveGraph::AlongLine CZRKActiveGraph::CurrentCell() const {
    const uint32_t horizontal = Read(m_currentHorizontal);
    if (!IsTwoDimensional())
        return {horizontal, 0};
    const uint32_t vertical = Read(m_currentVertical);
    if (IsColumnView())
        return {vertical, horizontal};
    return {horizontal, vertical};
}

uint32_t CZRKActiveGraph::HorizontalOf(const AlongLine& cell) const {
    return IsColumnView() ? cell.line : cell.along;
}

uint32_t CZRKActiveGraph::VerticalOf(const AlongLine& cell) const {
    if (!IsTwoDimensional())
        return 0;
    return IsColumnView() ? cell.along : cell.line;
}

std::optional<CellIndex> CZRKActiveGraph::CellOf(const AlongLine& cell) const {
    return CellAt(HorizontalOf(cell), VerticalOf(cell));
}

std::optional<CellIndex> CZRKActiveGraph::CellAt(uint32_t horizontal, uint32_t vertical) const {
    // Only cells inside the described break-points are read, whatever the cursor or the
    // selection holds.
    if (horizontal >= HorizontalAxis().Count())
        return std::nullopt;
    if (!IsTwoDimensional())
        return vertical == 0 ? std::optional<CellIndex>(horizontal) : std::nullopt;
    const uint32_t rows = VerticalAxis().Count();
    if (vertical >= rows)
        return std::nullopt;
    return CellIndex(horizontal * rows + vertical);
}

bool CZRKActiveGraph::IsSelected(const AlongLine& cell) const {
    if (!IsInside(HorizontalOf(cell), m_selHorizontalStart, m_selHorizontalEnd))
        return false;
    // A one-axis map has no rows: its selection's row bounds are unused and count as 0..0,
    // whatever they hold, as for the spreadsheet and the value drag.
    return !IsTwoDimensional() || IsInside(VerticalOf(cell), m_selVerticalStart, m_selVerticalEnd);
}

float CZRKActiveGraph::UnitOfCell(CellIndex cell) const {
    float value = 0.0f;
    if (!m_map || !m_map->GetCellValue(cell, value))
        return std::numeric_limits<float>::quiet_NaN();
    return NormaliseValue(value, m_limits.depthMinimum, m_limits.depthMaximum);
}

uint32_t CZRKActiveGraph::ShadowOfCell(CellIndex cell) const {
    RawValue flags = 0;
    if (!m_map || !m_map->ReadShadowCell(cell, flags))
        return 0;
    return uint32_t(flags);
}

CZRKActiveGraph::Frame CZRKActiveGraph::MakeFrame(const GraphLayout& layout) const {
    Frame frame;
    frame.layout = layout;
    frame.box = ComputeBoxGeometry(layout.plot, m_frontWidthFraction, m_frontHeightFraction);
    frame.threeD = IsThreeD();
    frame.lineMode = Read(m_displayLines);
    frame.modeWord = ModeWord();
    frame.along = AlongAxis();
    frame.line = LineAxis();
    frame.alongRange = AlongRange(frame.along);
    frame.lineRange = LineRange(frame.line);
    frame.current = CurrentCell();
    return frame;
}

} // namespace zrk
