// Metrics, the layout of the regions, the visible counts and the paint sequence.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"

#include <algorithm>
#include <limits>

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

bool CZRKSpreadSheet::Paint(DeviceContext& dc, const Rect& area) {
    ResetMetrics();
    FitCellsToWidestText(dc);
    m_layout = SheetLayout{}; // a paint that ends early leaves no stale regions to hit
    m_layout.sheetArea = area;
    if (area.IsEmpty())
        return false;
    dc.FillSolidRect(area, m_colours.shadow);
    if (!HasGridBound() || !HasRoomToDraw())
        return false;
    LayOutRegions();
    CountVisibleCells();
    PaintCorner(dc);
    PaintHeader(dc, HeaderKind::Columns);
    PaintHeader(dc, HeaderKind::Rows);
    PaintMappingBar(dc);
    MeasureUsedCells();
    PaintCells(dc);
    return true;
}

void CZRKSpreadSheet::ResetMetrics() {
    m_metrics = SheetMetrics::ForMode(bigMap != 0);
}

const platform::Font& CZRKSpreadSheet::CellFont() const {
    if (bigMap)
        return kBigMapFont;
    return sheetFormat == 3 ? kSmallCellFont : kCellFont;
}

const platform::Font& CZRKSpreadSheet::HeaderFont() const {
    return bigMap ? kBigMapFont : kHeaderFont;
}

// Spreadsheet formats 1, 2 and 3 show raw decimal, hexadecimal and binary; format 0 (and any
// value a state string may have left outside 0..3) shows the map's own format. A map without
// a format entry shows scaled values.
uint16_t CZRKSpreadSheet::CellFormatCode() const {
    switch (sheetFormat) {
    case 1:
        return ValueFormat::RawDecimal;
    case 2:
        return ValueFormat::RawHex;
    case 3:
        return ValueFormat::RawBinary;
    default:
        break;
    }
    return m_map && m_map->deformat ? *m_map->deformat : ValueFormat::Scaled;
}

// Cells grow to hold the widest text the map can show in the current format, with 10 pixels
// of horizontal and 4 of vertical room.
void CZRKSpreadSheet::FitCellsToWidestText(DeviceContext& dc) {
    dc.SelectFont(CellFont());
    if (!m_map || !m_map->deformat || !m_map->deprecision)
        return;
    platform::Size widest;
    m_map->MeasureValueTextExtent(&dc, CellFormatCode(), *m_map->deprecision, widest);
    constexpr int32_t kMaxMetric = std::numeric_limits<uint16_t>::max();
    if (widest.width > m_metrics.cellWidth)
        m_metrics.cellWidth = uint16_t(std::min(widest.width + 10, kMaxMetric));
    if (widest.height > m_metrics.cellHeight)
        m_metrics.cellHeight = uint16_t(std::min(widest.height + 4, kMaxMetric));
}

bool CZRKSpreadSheet::HasGridBound() const {
    return m_map && m_columnAxis.count && (!m_map2D || m_rowAxis.count);
}

// The narrowest drawable area holds the row header and the vertical scroll bar side by side,
// and the column header above the horizontal scroll bar.
bool CZRKSpreadSheet::HasRoomToDraw() const {
    const Rect& a = m_layout.sheetArea;
    return a.Width() >= m_metrics.vScrollWidth + m_metrics.rowHeaderWidth &&
           a.Height() >= m_metrics.columnHeaderHeight + m_metrics.hScrollHeight;
}

void CZRKSpreadSheet::LayOutRegions() {
    const SheetMetrics& m = m_metrics;
    const Rect& a = m_layout.sheetArea;
    SheetLayout& r = m_layout;
    int32_t barBottom = mappingMode != 0 ? a.top + m.mappingBarHeight : a.top;
    r.mappingBarRect = {a.left, a.top, a.right, barBottom};
    int32_t m0 = barBottom;
    r.columnHeaderRect = {a.left + m.rowHeaderWidth + m.headerGapX + 1, m0 + 1,
                          a.right - m.vScrollWidth, m0 + m.columnHeaderHeight + 1};
    r.rowHeaderRect = {a.left, m0 + m.columnHeaderHeight + m.headerGapY + 2,
                       a.left + m.rowHeaderWidth, a.bottom - m.hScrollHeight};
    r.hScrollRect = {a.left + m.rowHeaderWidth + m.headerGapX, a.bottom - m.hScrollHeight,
                     a.right - m.vScrollWidth, a.bottom};
    r.vScrollRect = {a.right - m.vScrollWidth, m0 + m.columnHeaderHeight + m.headerGapY + 3,
                     a.right, a.bottom - m.hScrollHeight};
    r.cornerRect = {a.left + 1, m0 + 1, r.hScrollRect.left - 2, r.vScrollRect.top - 1};
    r.cellAreaRect = {r.rowHeaderRect.right + m.headerGapX + 1,
                      r.columnHeaderRect.bottom + m.headerGapY + 1, r.vScrollRect.left - 1,
                      r.hScrollRect.top - 1};
}

void CZRKSpreadSheet::CountVisibleCells() {
    const Rect& cells = m_layout.cellAreaRect;
    SheetScroll& s = m_scroll;
    s.visibleColumns = uint32_t(std::max(cells.Width(), 0)) / m_metrics.cellWidth;
    s.visibleRows = uint32_t(std::max(cells.Height(), 0)) / m_metrics.cellHeight;
    uint32_t columns = ColumnCount();
    uint32_t rows = RowCount();
    // The last index takes the partly visible cell; computed in 64 bits so that a scroll
    // position near the top of the range cannot wrap.
    uint64_t lastColumn = uint64_t(s.firstVisibleColumn) + s.visibleColumns;
    uint64_t lastRow = uint64_t(s.firstVisibleRow) + s.visibleRows;
    s.lastVisibleColumn = columns ? uint32_t(std::min<uint64_t>(lastColumn, columns - 1)) : 0;
    s.lastVisibleRow = m_map2D && rows ? uint32_t(std::min<uint64_t>(lastRow, rows - 1)) : 0;
}

CZRKSpreadSheet::VisibleRange CZRKSpreadSheet::VisibleColumns() const {
    if (ColumnCount() == 0)
        return {};
    return {m_scroll.firstVisibleColumn, m_scroll.lastVisibleColumn + 1};
}

CZRKSpreadSheet::VisibleRange CZRKSpreadSheet::VisibleRows() const {
    if (!m_map2D)
        return {0, 1};
    if (RowCount() == 0)
        return {};
    return {m_scroll.firstVisibleRow, m_scroll.lastVisibleRow + 1};
}

// Only the used part of the cell area holds cells: from the first visible cell to the end of
// the grid, at most the cell area. A scroll position beyond the grid leaves it empty.
void CZRKSpreadSheet::MeasureUsedCells() {
    const Rect& cells = m_layout.cellAreaRect;
    auto extent = [](uint32_t count, uint32_t first, uint32_t pitch, int32_t room) {
        int64_t cellsLeft = int64_t(count) - int64_t(first);
        int64_t pixels = std::max<int64_t>(cellsLeft, 0) * pitch;
        return int32_t(std::clamp<int64_t>(pixels, 0, std::max(room, 0)));
    };
    int32_t w =
        extent(ColumnCount(), m_scroll.firstVisibleColumn, m_metrics.cellWidth, cells.Width());
    int32_t h =
        m_map2D ? extent(RowCount(), m_scroll.firstVisibleRow, m_metrics.cellHeight, cells.Height())
                : std::min<int32_t>(m_metrics.cellHeight, std::max(cells.Height(), 0));
    m_layout.usedCellRect = {cells.left, cells.top, cells.left + w, cells.top + h};
}

} // namespace zrk
