// CZRKActiveGraph: the values under the mouse (or at the current cell in 3D), the title
// strip's line-axis value, the current cell's point in the plot, and the drags that a hover
// update carries on (selection along the current line, value drag of the selected cells).
#include "zrk_active_graph.h"

#include "api/zrk_interfaces.h"
#include "graph_projection.h"
#include "graph_sheet_link.h"
#include "model/zrk_data_parameter.h"
#include "platform/control_site.h"

#include <algorithm>
#include <cmath>

namespace zrk {

bool CZRKActiveGraph::UpdateHoverValues(int32_t x, int32_t y) {
    m_alongValue.valid = 0;
    m_depthValue.valid = 0;
    if (m_plot.IsEmpty())
        return false;
    if (IsThreeD())
        return UpdateHover3D();
    return UpdateHover2D(x, y);
}

// 3D: no point under the mouse; the strip shows the current cell. Every call repaints.
bool CZRKActiveGraph::UpdateHover3D() {
    const AlongLine current = CurrentCell();
    if (const auto along = AlongAxis().Value(current.along))
        m_alongValue = {*along, 1};
    float value = 0.0f;
    const auto cell = CellOf(current);
    if (m_map && cell && m_map->GetCellValue(*cell, value))
        m_depthValue = {value, 1};
    return true;
}

bool CZRKActiveGraph::UpdateHover2D(int32_t x, int32_t y) {
    if (!m_plot.Contains({x, y})) {
        const bool wasInside = m_cursorInside;
        m_cursorInside = false;
        return wasInside;
    }
    if (m_site)
        m_site->SetPointerShape(platform::PointerShape::Cross);
    m_cursorInside = true;

    const float fromTop = float(y - m_plot.top) / float(m_plot.bottom - m_plot.top);
    const float depthSpan = m_limits.depthMaximum - m_limits.depthMinimum;
    m_depthValue = {m_limits.depthMinimum + depthSpan * (1.0f - fromTop), 1};
    UpdateAlongHover(x);

    // The host may start mapping while a button is held; from then on the cells are its own.
    if (IsMapping())
        EndDrags();
    if (m_rightDrag)
        DragSelection();
    if (m_leftDrag)
        DragValues(m_depthValue.value);
    return true;
}

void CZRKActiveGraph::UpdateAlongHover(int32_t x) {
    const GraphAxis along = AlongAxis();
    const auto range = AlongRange(along);
    // A range whose first index lies above its last has no break-points to point at.
    if (!range || !range->IsRun())
        return;
    const float f = float(x - m_plot.left) / float(m_plot.right - m_plot.left);
    const float pos = float(range->first) + float(range->last - range->first) * f;
    const uint32_t base = uint32_t(std::trunc(pos));
    const float fraction = pos - float(base);
    m_nearestIndex = fraction >= 0.5f ? base + 1 : base;

    if (along.TableInUse()) {
        // Interpolated between the break-points either side; a single visible point has no
        // right-hand neighbour inside the range and takes its own value.
        const auto low = along.Value(base);
        const auto high = base < range->last ? along.Value(base + 1) : low;
        if (low && high)
            m_alongValue = {*low + (*high - *low) * fraction, 1};
        return;
    }
    const GraphAxisSource& source = along.Source();
    if (source.displaymin && source.scaleres)
        m_alongValue = {pos * *source.scaleres + *source.displaymin, 1};
}

void CZRKActiveGraph::ComputeLineAxisValue() {
    m_lineAxisValue.valid = 0;
    if (!IsTwoDimensional())
        return;
    const GraphAxis line = LineAxis();
    const uint32_t c = CurrentCell().line;
    if (line.TableInUse()) {
        if (const auto value = line.Value(c))
            m_lineAxisValue = {*value, 1};
        return;
    }
    // Spread over the display range by the break-point count (nothing without break-points).
    const GraphAxisSource& source = line.Source();
    const uint32_t n = line.Count();
    if (n == 0 || !source.displaymin || !source.displaymax)
        return;
    const float span = *source.displaymax - *source.displaymin;
    m_lineAxisValue = {*source.displaymin + span * float(c) / float(n), 1};
}

bool CZRKActiveGraph::GetCurrentCellPoint(platform::Point& point) const {
    // In 3D the cell lies in a slice or on the surface, where no drag runs: no point.
    if (!m_map || IsThreeD() || !HasDepthRange())
        return false;
    const auto range = AlongRange(AlongAxis());
    if (!range || !range->IsRun())
        return false;
    const AlongLine current = CurrentCell();
    const auto cell = CellOf(current);
    if (!cell)
        return false;
    const float u = UnitOfCell(*cell);
    if (std::isnan(u))
        return false;
    // The x of the point as the lines draw it (a single visible point sits at the left edge).
    double x = m_plot.left;
    if (range->Count() > 1)
        x += (double(current.along) - double(range->first)) * double(m_plot.Width()) /
             double(range->Count() - 1);
    // A cell off the visible ranges still gets a point over the plot, never one elsewhere in
    // the window.
    point.x = std::clamp(TruncatePixel(x), m_plot.left, m_plot.right);
    point.y = std::clamp(RowOfUnit(u, m_plot.top, m_plot.bottom), m_plot.top, m_plot.bottom);
    return true;
}

namespace {

void Store(uint32_t* target, uint32_t value) {
    if (target)
        *target = value;
}

} // namespace

void CZRKActiveGraph::BeginDrag(GraphDrag drag) {
    const uint32_t count = AlongAxis().Count();
    if (count > 0 && m_nearestIndex >= count)
        m_nearestIndex = count - 1;
    (drag == GraphDrag::Left ? m_leftDrag : m_rightDrag) = true;
    if (drag == GraphDrag::Left)
        m_dragUndoSaved = false;
    m_anchorIndex = m_nearestIndex;
    const bool column = IsColumnView();
    Store(column ? m_currentVertical : m_currentHorizontal, m_nearestIndex);
    Store(column ? m_secondVertical : m_secondHorizontal, m_nearestIndex);
}

void CZRKActiveGraph::CollapseSelectionToCurrentCell() {
    Store(m_selHorizontalStart, m_currentHorizontal ? *m_currentHorizontal : 0);
    Store(m_selHorizontalEnd, m_currentHorizontal ? *m_currentHorizontal : 0);
    if (!IsTwoDimensional())
        return;
    Store(m_selVerticalStart, m_currentVertical ? *m_currentVertical : 0);
    Store(m_selVerticalEnd, m_currentVertical ? *m_currentVertical : 0);
}

void CZRKActiveGraph::DragSelection() {
    const bool column = IsColumnView();
    Store(column ? m_currentVertical : m_currentHorizontal, m_nearestIndex);
    Store(column ? m_secondVertical : m_secondHorizontal, m_nearestIndex);
    Store(column ? m_selVerticalStart : m_selHorizontalStart,
          std::min(m_nearestIndex, m_anchorIndex));
    Store(column ? m_selVerticalEnd : m_selHorizontalEnd, std::max(m_nearestIndex, m_anchorIndex));
    if (m_sheet)
        m_sheet->ShowCurrentCell();
}

// The current cell takes `target`, the value under the pointer at the graph's scale (what the
// title strip shows), and every selected cell moves by the same amount. Values the cells
// cannot hold drop the whole step; the next move tries again from the new target.
void CZRKActiveGraph::DragValues(float target) {
    // Without a depth range the pointer's height has no value.
    if (!m_map || !HasDepthRange())
        return;
    const auto currentCell = CellOf(CurrentCell());
    float currentValue = 0.0f;
    if (!currentCell || !m_map->GetCellValue(*currentCell, currentValue))
        return;
    const float delta = target - currentValue;

    const uint32_t vStart = IsTwoDimensional() && m_selVerticalStart ? *m_selVerticalStart : 0;
    const uint32_t vEnd = IsTwoDimensional() && m_selVerticalEnd ? *m_selVerticalEnd : 0;
    const uint32_t hStart = m_selHorizontalStart ? *m_selHorizontalStart : 0;
    const uint32_t hEnd = m_selHorizontalEnd ? *m_selHorizontalEnd : 0;
    // Visits the block's cells, rows of the block outermost; stops at the first cell for which
    // `visit` (cell, its value + delta) returns false. A cell outside the map or one that cannot
    // be read stops the walk too.
    auto eachCell = [&](auto&& visit) {
        for (uint64_t v = vStart; v <= vEnd; ++v) {
            for (uint64_t h = hStart; h <= hEnd; ++h) {
                const auto index = CellAt(uint32_t(h), uint32_t(v));
                float value = 0.0f;
                if (!index || !m_map->GetCellValue(*index, value))
                    return false;
                if (!visit(*index, value + delta))
                    return false;
            }
        }
        return true;
    };

    // Dry run: every cell must take its new value unclipped. A step that changes no stored
    // count (the pointer moved less than a count) writes nothing and tells nobody.
    bool changes = false;
    const bool fits = eachCell([&](CellIndex index, float value) {
        RawValue before = 0;
        m_map->ReadRawCell(index, before);
        RawValue after = before;
        if (!m_map->ValueToRaw(value, after))
            return false;
        changes = changes || after != before;
        return true;
    });
    if (!fits || !changes)
        return;

    // The first step that changes cells records the selection for Undo: one Undo takes the
    // whole drag back.
    if (!m_dragUndoSaved && m_sheet)
        m_sheet->SaveUndo();
    m_dragUndoSaved = true;
    eachCell([&](CellIndex index, float value) {
        m_map->SetCellValue(index, value, true);
        return true;
    });
    if (m_events)
        m_events->FireDataChanged(1);
}

} // namespace zrk
