// CZRKActiveGraph: the values under the mouse (or at the current cell in 3D), the title
// strip's line-axis value, the current cell's point in the plot, and the drags that a hover
// update carries on (selection along the current line, value drag of the selected cells).
#include "zrk_active_graph.h"

#include "control/zrk_interfaces.h"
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

    if (m_rightDrag)
        DragSelection();
    if (m_leftDrag)
        DragValues(y);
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
    if (!m_map || !m_depth.displaymin || !m_depth.displaymax)
        return false;
    const float lower = *m_depth.displaymin;
    const float span = *m_depth.displaymax - lower;
    const uint32_t n = AlongAxis().Count();
    if (span == 0.0f || n == 0)
        return false;
    const AlongLine current = CurrentCell();
    const auto cell = CellOf(current);
    float value = 0.0f;
    if (!cell || !m_map->GetCellValue(*cell, value))
        return false;
    const float width = float(m_plot.right - m_plot.left);
    const float height = float(m_plot.bottom - m_plot.top);
    point.x = TruncatePixel(width * float(current.along) / float(n) + float(m_plot.left));
    point.y = TruncatePixel(float(m_plot.bottom) - (value - lower) / span * height);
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
    m_anchorIndex = m_nearestIndex;
    const bool column = IsColumnView();
    Store(column ? m_currentVertical : m_currentHorizontal, m_nearestIndex);
    Store(column ? m_secondVertical : m_secondHorizontal, m_nearestIndex);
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

void CZRKActiveGraph::DragValues(int32_t y) {
    if (!m_map || !m_depth.displaymin || !m_depth.displaymax)
        return;
    const float lower = *m_depth.displaymin;
    const float upper = *m_depth.displaymax;
    const float fromTop = float(y - m_plot.top) / float(m_plot.bottom - m_plot.top);
    const float target = lower + (upper - lower) * (1.0f - fromTop);
    const auto currentCell = CellOf(CurrentCell());
    float currentValue = 0.0f;
    if (!currentCell || !m_map->GetCellValue(*currentCell, currentValue))
        return;
    const float delta = target - currentValue;

    // Every selected cell moves by the same delta, or none does: a dry run first, and any cell
    // that would clip, or that cannot be read, drops the whole step.
    const uint32_t vStart = IsTwoDimensional() && m_selVerticalStart ? *m_selVerticalStart : 0;
    const uint32_t vEnd = IsTwoDimensional() && m_selVerticalEnd ? *m_selVerticalEnd : 0;
    const uint32_t hStart = m_selHorizontalStart ? *m_selHorizontalStart : 0;
    const uint32_t hEnd = m_selHorizontalEnd ? *m_selHorizontalEnd : 0;
    auto eachCell = [&](bool write) {
        for (uint64_t v = vStart; v <= vEnd; ++v) {
            for (uint64_t h = hStart; h <= hEnd; ++h) {
                const auto index = CellAt(uint32_t(h), uint32_t(v));
                float value = 0.0f;
                if (!index || !m_map->GetCellValue(*index, value))
                    return false;
                const bool notClipped = m_map->SetCellValue(*index, value + delta, write);
                if (!write && !notClipped)
                    return false;
            }
        }
        return true;
    };
    if (!eachCell(false))
        return;
    eachCell(true);
    if (m_events)
        m_events->FireDataChanged(1);
}

} // namespace zrk
