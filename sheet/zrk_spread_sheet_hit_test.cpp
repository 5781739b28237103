// Points to cells. The header strips start where the cell area does, so one division serves
// the cells and both headers.
#include "zrk_spread_sheet.h"

namespace zrk {

using platform::Point;

// Only points inside the used part of the cell area count, so the unsigned division never sees a
// negative offset and the column and row never pass the grid's end; for example, 95 pixels right
// of the area's left, with cells 40 wide and column 3 first, gives 95 / 40 + 3 = 5.
std::optional<GridCell> CZRKSpreadSheet::CellAtPoint(Point p) const {
    if (!m_layout.usedCellRect.Contains(p))
        return std::nullopt;
    const platform::Rect& cells = m_layout.cellAreaRect;
    uint32_t column =
        uint32_t(p.x - cells.left) / m_metrics.cellWidth + m_scroll.firstVisibleColumn;
    if (!m_map2D)
        return GridCell{column, 0};
    uint32_t row = uint32_t(p.y - cells.top) / m_metrics.cellHeight + m_scroll.firstVisibleRow;
    return GridCell{column, row};
}

std::optional<uint32_t> CZRKSpreadSheet::ColumnAtPoint(Point p) const {
    // Ruling out points left of the cell area keeps the offset non-negative before the unsigned
    // cast.
    if (!m_layout.columnHeaderRect.Contains(p) || p.x < m_layout.cellAreaRect.left)
        return std::nullopt;
    uint32_t column = uint32_t(p.x - m_layout.cellAreaRect.left) / m_metrics.cellWidth +
                      m_scroll.firstVisibleColumn;
    // The header strip runs past the last column, so that empty end returns nothing.
    if (column >= ColumnCount())
        return std::nullopt;
    return column;
}

std::optional<uint32_t> CZRKSpreadSheet::RowAtPoint(Point p) const {
    // A one-axis map has no rows to head.
    if (!m_map2D || !m_layout.rowHeaderRect.Contains(p) || p.y < m_layout.cellAreaRect.top)
        return std::nullopt;
    uint32_t row =
        uint32_t(p.y - m_layout.cellAreaRect.top) / m_metrics.cellHeight + m_scroll.firstVisibleRow;
    if (row >= RowCount())
        return std::nullopt;
    return row;
}

} // namespace zrk
