// The header row and the header column.
//
// Header cells look like raised buttons: a highlight line runs along the left and top of each
// strip and one pixel right of (below) each column's (row's) end, which is the raised edge of
// the next header cell. The current column or row is shown pressed: shadow fill with a dark
// line on its left and top.
#include "zrk_spread_sheet.h"

#include "model/ss_mode.h"
#include "model/zrk_data_parameter.h"

#include <optional>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

constexpr int32_t kLineMarkerSize = 4;
constexpr int32_t kBreakPointMarkerSize = 3;

// The marker slot of the line `offset` lines from the cursor's line, by display-lines mode:
// the lines the graph draws and the colours it draws them in.
std::optional<size_t> MarkerSlot(uint8_t displayLines, int64_t offset) {
    switch (displayLines) {
    case 0:
        if (offset == 0)
            return 0;
        return std::nullopt;
    case 1:
        if (offset < -1 || offset > 1)
            return std::nullopt;
        return size_t(3 + 2 * offset); // -1: 1, 0: 3, +1: 5
    case 2:
        if (offset < -2 || offset > 2)
            return std::nullopt;
        return size_t(3 + offset); // -2: 1 ... +2: 5
    case 3:
        return offset == 0 ? 0 : 6;
    default:
        return std::nullopt;
    }
}

void FillSquare(DeviceContext& dc, Point at, int32_t size, platform::Colour colour) {
    dc.FillSolidRect({at.x, at.y, at.x + size, at.y + size}, colour);
}

} // namespace

void CZRKSpreadSheet::PaintHeader(DeviceContext& dc, HeaderKind kind) const {
    const Rect& strip =
        kind == HeaderKind::Columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    if (strip.IsEmpty())
        return;
    dc.SelectFont(HeaderFont());
    dc.FillSolidRect(strip, m_colours.face);
    DrawHeaderLines(dc, kind);
    DrawHeaderTexts(dc, kind);
    DrawCurrentHeaderCell(dc, kind);
    DrawLineMarkers(dc, kind);
    DrawChangedBreakPoints(dc, kind);
}

void CZRKSpreadSheet::DrawHeaderLines(DeviceContext& dc, HeaderKind kind) const {
    bool columns = kind == HeaderKind::Columns;
    const Rect& s = columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    dc.SelectPen({m_colours.highlight, 1, false});
    dc.MoveTo({s.left, s.bottom - 1});
    dc.LineTo({s.left, s.top});
    dc.LineTo({s.right, s.top});
    VisibleRange range = columns ? VisibleColumns() : VisibleRows();
    int32_t pitch = columns ? m_metrics.cellWidth : m_metrics.cellHeight;
    for (uint32_t i = range.first; i < range.end; ++i) {
        int32_t k = int32_t(i - range.first);
        if (columns) {
            int32_t x = s.left + (k + 1) * pitch + 1;
            if (x >= s.right)
                break;
            dc.MoveTo({x, s.top});
            dc.LineTo({x, s.bottom});
            continue;
        }
        int32_t y = s.top + (k + 1) * pitch + 1;
        if (y >= s.bottom)
            break;
        dc.MoveTo({s.left, y});
        dc.LineTo({s.right, y});
    }
}

// The space of the k-th visible header cell between its raised edges, inside the strip.
Rect CZRKSpreadSheet::HeaderCellRect(HeaderKind kind, uint32_t k) const {
    bool columns = kind == HeaderKind::Columns;
    const Rect& s = columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    int32_t pitch = columns ? m_metrics.cellWidth : m_metrics.cellHeight;
    int32_t start = columns ? s.left : s.top;
    int32_t from = k == 0 ? start + 1 : start + int32_t(k) * pitch + 2;
    int32_t to = start + int32_t(k + 1) * pitch + 1;
    Rect cell = columns ? Rect{from, s.top + 1, to, s.bottom} : Rect{s.left + 1, from, s.right, to};
    return cell.Intersected(s);
}

// Centred on the column (row) span so that a header value sits over the values of its cells.
void CZRKSpreadSheet::DrawHeaderText(DeviceContext& dc, HeaderKind kind, uint32_t k,
                                     const std::u16string& text) const {
    Rect clip = HeaderCellRect(kind, k);
    if (clip.IsEmpty() || text.empty())
        return;
    bool columns = kind == HeaderKind::Columns;
    const Rect& s = columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    platform::Size size = dc.GetTextExtent(text);
    Point at;
    if (columns) {
        int32_t w = m_metrics.cellWidth;
        at = {s.left + int32_t(k) * w + (w - size.width) / 2,
              s.top + (s.Height() - size.height) / 2};
    } else {
        int32_t h = m_metrics.cellHeight;
        at = {s.left + (s.Width() - size.width) / 2,
              s.top + int32_t(k) * h + (h - size.height) / 2};
    }
    dc.ExtTextOut(at, platform::TextOut::Clipped, clip, text);
}

void CZRKSpreadSheet::DrawHeaderTexts(DeviceContext& dc, HeaderKind kind) const {
    bool columns = kind == HeaderKind::Columns;
    if (!columns && !m_map2D)
        return; // a one-axis map has no row values
    dc.SetTextColour(m_colours.darkShadow);
    dc.SetBackColour(m_colours.face);
    VisibleRange range = columns ? VisibleColumns() : VisibleRows();
    std::optional<uint32_t> current = CurrentHeaderIndex(kind);
    for (uint32_t i = range.first; i < range.end; ++i) {
        if (i == current)
            continue; // drawn pressed by the next step
        DrawHeaderText(dc, kind, i - range.first, columns ? ColumnHeaderText(i) : RowHeaderText(i));
    }
}

// The cursor's column (row) when its header cell is drawn pressed: in the normal view, or
// when the display-restriction word keeps the cursor or the markers.
std::optional<uint32_t> CZRKSpreadSheet::CurrentHeaderIndex(HeaderKind kind) const {
    bool shown = SsMode::ShowsCurrentCell(m_owner.SsMode());
    bool columns = kind == HeaderKind::Columns;
    if (!shown || (!columns && !m_map2D))
        return std::nullopt;
    VisibleRange range = columns ? VisibleColumns() : VisibleRows();
    uint32_t cursor = columns ? cursorX : cursorY;
    if (cursor < range.first || cursor >= range.end)
        return std::nullopt;
    return cursor;
}

void CZRKSpreadSheet::DrawCurrentHeaderCell(DeviceContext& dc, HeaderKind kind) const {
    std::optional<uint32_t> current = CurrentHeaderIndex(kind);
    if (!current)
        return;
    bool columns = kind == HeaderKind::Columns;
    uint32_t first = columns ? VisibleColumns().first : VisibleRows().first;
    uint32_t cursor = *current;
    Rect cell = HeaderCellRect(kind, cursor - first);
    if (cell.IsEmpty())
        return;
    dc.FillSolidRect(cell, m_colours.shadow);
    dc.SelectPen({m_colours.darkShadow, 1, false});
    dc.MoveTo({cell.left, cell.bottom - 1});
    dc.LineTo({cell.left, cell.top});
    dc.LineTo({cell.right, cell.top});
    dc.SetTextColour(m_colours.highlight);
    dc.SetBackColour(m_colours.shadow);
    DrawHeaderText(dc, kind, cursor - first,
                   columns ? ColumnHeaderText(cursor) : RowHeaderText(cursor));
}

// Markers mirror the lines the graph shows: along the header row in column view, along the
// header column in row view.
void CZRKSpreadSheet::DrawLineMarkers(DeviceContext& dc, HeaderKind kind) const {
    bool columns = kind == HeaderKind::Columns;
    bool lineView = rowColumnView == (columns ? 1 : 0);
    if (!m_map2D || !lineView || m_owner.SsMode() != 0 || mappingMode != 0)
        return;
    const Rect& s = columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    VisibleRange range = columns ? VisibleColumns() : VisibleRows();
    int64_t cursor = columns ? cursorX : cursorY;
    for (uint32_t i = range.first; i < range.end; ++i) {
        std::optional<size_t> slot = MarkerSlot(displayLines, int64_t(i) - cursor);
        if (!slot)
            continue;
        int32_t k = int32_t(i - range.first);
        Point at = columns ? Point{s.left + 3 + k * m_metrics.cellWidth, s.top + 2}
                           : Point{s.left + 3, s.top + 3 + k * m_metrics.cellHeight};
        FillSquare(dc, at, kLineMarkerSize, m_colours.markers[*slot]);
    }
}

// Break-points set by the axis-line operations carry the flag word 0x10 exactly.
void CZRKSpreadSheet::DrawChangedBreakPoints(DeviceContext& dc, HeaderKind kind) const {
    const CZRKData_Parameter* table = TableOf(kind);
    if (!table || m_owner.SsMode() != 0 || mappingMode != 0)
        return;
    bool columns = kind == HeaderKind::Columns;
    const Rect& s = columns ? m_layout.columnHeaderRect : m_layout.rowHeaderRect;
    VisibleRange range = columns ? VisibleColumns() : VisibleRows();
    for (uint32_t i = range.first; i < range.end; ++i) {
        RawValue flags = 0;
        if (!table->ReadShadowCell(i, flags) || flags != CellFlag::BreakPointChanged)
            continue;
        int32_t k = int32_t(i - range.first);
        Point at = columns ? Point{s.left + (k + 1) * m_metrics.cellWidth - 5,
                                   s.top + m_metrics.cellHeight - 5}
                           : Point{s.right - 5, s.top + (k + 1) * m_metrics.cellHeight - 5};
        FillSquare(dc, at, kBreakPointMarkerSize, kChangedBreakPointColour);
    }
}
} // namespace zrk
