// The cells: one opaque, clipped text output per visible cell in the colours of the cell
// rule, then the stripe of the colour that the live-point shading replaced.
#include "zrk_spread_sheet.h"

#include "cell_look.h"
#include "live_point.h"
#include "model/zrk_data_parameter.h"

#include <algorithm>

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

namespace {

// The stripe is 4 pixels wide along the cell's left edge, cut short when the cell has been clipped
// narrower.
constexpr int32_t kStripeWidth = 4;

} // namespace

// Nothing is drawn when the used area is empty or no column or row is visible. The font is
// selected once for all cells.
void CZRKSpreadSheet::PaintCells(DeviceContext& dc) const {
    VisibleRange columns = VisibleColumns();
    VisibleRange rows = VisibleRows();
    if (m_layout.usedCellRect.IsEmpty() || columns.Empty() || rows.Empty())
        return;
    dc.SelectFont(CellFont());
    std::optional<AxisLiveWeights> columnWeights;
    std::optional<AxisLiveWeights> rowWeights;
    // Live weights are worked out only while mapping. Row weights exist only for a two-axis map,
    // so a one-axis map is shaded by its column weight alone.
    if (mappingMode != 0) {
        columnWeights = LiveAxisWeights(LiveColumnPosition(), ColumnCount());
        if (m_map2D)
            rowWeights = LiveAxisWeights(LiveRowPosition(), RowCount());
    }
    for (uint32_t x = columns.first; x < columns.end; ++x)
        for (uint32_t y = rows.first; y < rows.end; ++y)
            PaintCell(dc, x, y, columnWeights, rowWeights);
}

// The cell's full rectangle with its right and bottom limited to the used cell area.
Rect CZRKSpreadSheet::CellRect(uint32_t x, uint32_t y) const {
    const Rect& used = m_layout.usedCellRect;
    // Example: used.left 40, first visible column 3, cellWidth 50 and x 5 give left 140 and right
    // min(190, used.right).
    int32_t left = used.left + int32_t(x - m_scroll.firstVisibleColumn) * m_metrics.cellWidth;
    // On a one-axis map every cell sits on the first row.
    int32_t row = m_map2D ? int32_t(y - m_scroll.firstVisibleRow) : 0;
    int32_t top = used.top + row * m_metrics.cellHeight;
    return {left, top, std::min(left + m_metrics.cellWidth, used.right),
            std::min(top + m_metrics.cellHeight, used.bottom)};
}

void CZRKSpreadSheet::PaintCell(DeviceContext& dc, uint32_t x, uint32_t y,
                                const std::optional<AxisLiveWeights>& columnWeights,
                                const std::optional<AxisLiveWeights>& rowWeights) const {
    Rect cell = CellRect(x, y);
    // A cell whose right or bottom was limited to before its left or top comes out empty and is
    // skipped.
    if (cell.IsEmpty())
        return;
    CellLook look = ChooseCellLook(m_colours, FactsOf(x, y, columnWeights, rowWeights));
    std::u16string text = CellText(x, y);
    platform::Size size = dc.GetTextExtent(text);
    dc.SetTextColour(look.colours.text);
    dc.SetBackColour(look.colours.back);
    // Centring uses the full cell size, not the clipped rectangle, so text in a clipped cell stays
    // where it would be and is cut off by the clip.
    platform::Point at{cell.left + (m_metrics.cellWidth - size.width) / 2,
                       cell.top + (m_metrics.cellHeight - size.height) / 2};
    // Opaque fills the whole clipped cell with the back colour, so no separate background fill is
    // needed.
    dc.ExtTextOut(at, platform::TextOut::Opaque | platform::TextOut::Clipped, cell, text);
    if (!look.stripe)
        return;
    Rect stripe{cell.left, cell.top, std::min(cell.left + kStripeWidth, cell.right), cell.bottom};
    dc.FillSolidRect(stripe, *look.stripe);
}

CellFacts CZRKSpreadSheet::FactsOf(uint32_t x, uint32_t y,
                                   const std::optional<AxisLiveWeights>& columnWeights,
                                   const std::optional<AxisLiveWeights>& rowWeights) const {
    CellFacts f;
    f.map2D = m_map2D;
    f.mapping = mappingMode != 0;
    f.ssMode = m_owner.SsMode();
    // When rowColumnView is set the current line is the cursor2X column, otherwise the cursor2Y
    // row.
    f.onCurrentLine = rowColumnView ? x == cursor2X : y == cursor2Y;
    // A one-axis map ignores the row for selection and cursor tests.
    bool inSelectedRows = !m_map2D || (selY1 <= y && y <= selY2);
    f.inSelection = selX1 <= x && x <= selX2 && inSelectedRows;
    f.atCursor = x == cursorX && (!m_map2D || y == cursorY);
    RawValue flags = 0;
    // The flags stay unset when the shadow cell cannot be read.
    if (m_map->ReadShadowCell(IndexOf(x, y), flags))
        f.flags = flags;
    if (m_map2D) {
        if (const CSSMapZone* zone = m_owner.ZoneList().FindZone(x, y))
            f.zone = CellColourPair{zone->background, zone->foreground};
    }
    if (!columnWeights)
        return f;
    // liveWeight stays unset when the column has no weight, or on a two-axis map when the row has
    // none. Otherwise it is the product of both, for example 0.5 × 0.8 = 0.4.
    std::optional<float> columnWeight = columnWeights->WeightOf(x);
    if (!columnWeight)
        return f;
    if (!rowWeights) {
        f.liveWeight = columnWeight;
        return f;
    }
    if (std::optional<float> rowWeight = rowWeights->WeightOf(y))
        f.liveWeight = *columnWeight * *rowWeight;
    return f;
}

// The cell's value text in the sheet's format with the map's decimals; a cell that cannot be
// shown gives the codec's failure text.
std::u16string CZRKSpreadSheet::CellText(uint32_t x, uint32_t y) const {
    // A map without a precision is formatted with 0 decimals.
    uint16_t precision = m_map->precision ? *m_map->precision : 0;
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    // The colour outputs are filled but not used here.
    m_map->FormatCellText(IndexOf(x, y), CellFormatCode(), precision, text, colour, hasColour);
    return text;
}

} // namespace zrk
