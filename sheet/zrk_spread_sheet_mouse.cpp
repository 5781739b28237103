// Mouse input: clicks on cells and headings, the drag selection with its auto-scroll timer,
// and the right-click context menus. Points are client pixels; the regions are those of the
// last paint. Nothing here acts while mapping.
#include "zrk_spread_sheet.h"

#include "platform/control_site.h"
#include "resources/sheet_popup_menus.h"

namespace zrk {

using platform::Point;

// The layout is that of the last paint; a host that shrank the map since then leaves cells
// in it that no longer exist, and those are no hits.
std::optional<GridCell> CZRKSpreadSheet::GridCellAtPoint(Point p) const {
    std::optional<GridCell> cell = CellAtPoint(p);
    if (!cell || cell->column >= ColumnCount() || cell->row >= RowCount())
        return std::nullopt;
    return cell;
}

// A heading beyond the last column or row counts as elsewhere in the sheet.
CZRKSpreadSheet::SheetHit CZRKSpreadSheet::HitTest(Point p) const {
    if (std::optional<GridCell> cell = GridCellAtPoint(p))
        return {HitKind::Cell, *cell};
    if (std::optional<uint32_t> column = ColumnAtPoint(p))
        return {HitKind::ColumnHeader, {*column, 0}};
    if (std::optional<uint32_t> row = RowAtPoint(p))
        return {HitKind::RowHeader, {0, *row}};
    if (m_layout.sheetArea.Contains(p))
        return {HitKind::ElsewhereInSheet, {}};
    return {};
}

bool CZRKSpreadSheet::SelectionHasSeveralCells() const {
    return selX1 != selX2 || (m_map2D && selY1 != selY2);
}

// --- Left button --------------------------------------------------------------------------

bool CZRKSpreadSheet::OnLButtonDown(Point p) {
    return ActOnGrid([&] {
        if (!IsMapping())
            LeftDownStep(p);
        return false;
    });
}

// A heading moves the cursor to its column (column view) or row (row view); a cell moves the
// cursor there and starts a drag selection.
void CZRKSpreadSheet::LeftDownStep(Point p) {
    const SheetHit hit = HitTest(p);
    switch (hit.kind) {
    case HitKind::ColumnHeader:
        cursorX = cursor2X = hit.cell.column;
        rowColumnView = 1;
        break;
    case HitKind::RowHeader:
        cursorY = cursor2Y = hit.cell.row;
        rowColumnView = 0;
        break;
    case HitKind::Cell:
        m_input.dragging = true;
        PlaceCursor(hit.cell);
        break;
    default:
        return;
    }
    KeepCollapseInvariant();
}

bool CZRKSpreadSheet::OnLButtonUp(Point /*p*/) {
    EndDragSelection();
    return false;
}

// Ending a drag is always allowed, with or without a map and while mapping, so that the
// timer never outlives the button.
void CZRKSpreadSheet::EndDragSelection() {
    m_input.dragging = false;
    StopAutoScrollTimer();
}

// A double click on a cell opens the cell edit box on the cursor cell (typed entry); on a
// heading it changes that column's or row's axis value (axis lines).
bool CZRKSpreadSheet::OnLButtonDblClk(Point p) {
    return ActOnGrid([&] { return OpenEntryOnDoubleClick(p); });
}

// --- Drag selection and auto-scroll -------------------------------------------------------

bool CZRKSpreadSheet::OnMouseMove(Point p) {
    if (!m_input.dragging)
        return false;
    return ActOnGrid([&] {
        if (!IsMapping())
            DragStep(p);
        return false;
    });
}

// Timer 1 repeats the last move while the drag keeps scrolling. A tick that finds the drag
// over, the map gone or mapping started stops the timer.
bool CZRKSpreadSheet::OnTimer() {
    if (!m_input.autoScrollTimer)
        return false;
    if (!m_input.dragging || IsMapping() || !HasCells()) {
        EndDragSelection();
        return false;
    }
    return ActOnGrid([&] {
        DragStep(m_input.lastDragPoint);
        return false;
    });
}

// Over a cell the selection spans the cursor (which stays put) and that cell; near or past an
// edge the view scrolls one line and the selection grows with it, and the timer keeps doing
// so until the pointer comes back or the button goes up.
void CZRKSpreadSheet::DragStep(Point p) {
    m_input.lastDragPoint = p;
    if (std::optional<GridCell> cell = GridCellAtPoint(p))
        SelectRectangle(cursorX, cursorY, cell->column, cell->row);
    if (AutoScrollStep(p))
        StartAutoScrollTimer();
    else
        StopAutoScrollTimer();
}

// The far edges trigger a third of a cell inside the used cells, so that the last whole
// column or row scrolls on before the pointer leaves it. A one-axis map has no rows to
// scroll.
bool CZRKSpreadSheet::AutoScrollStep(Point p) {
    const platform::Rect& cells = m_layout.cellAreaRect;
    const platform::Rect& used = m_layout.usedCellRect;
    SheetScroll& s = m_scroll;
    const int64_t lastColumn = int64_t(ColumnCount()) - 1;
    const int64_t lastRow = int64_t(RowCount()) - 1;
    bool scrolled = false;
    if (p.x < cells.left && s.firstVisibleColumn > 0) {
        --s.firstVisibleColumn;
        if (selX1 > 0)
            --selX1;
        scrolled = true;
    }
    if (p.x > used.right - m_metrics.cellWidth / 3 &&
        int64_t(s.firstVisibleColumn) + s.visibleColumns - 2 < lastColumn) {
        ++s.firstVisibleColumn;
        if (selX2 < lastColumn)
            ++selX2;
        scrolled = true;
    }
    if (!m_map2D)
        return scrolled;
    if (p.y < cells.top && s.firstVisibleRow > 0) {
        --s.firstVisibleRow;
        if (selY1 > 0)
            --selY1;
        scrolled = true;
    }
    if (p.y > used.bottom - m_metrics.cellHeight / 3 &&
        int64_t(s.firstVisibleRow) + s.visibleRows - 2 < lastRow) {
        ++s.firstVisibleRow;
        if (selY2 < lastRow)
            ++selY2;
        scrolled = true;
    }
    return scrolled;
}

// Started once per run of scrolling moves; a window that is gone runs no timer.
void CZRKSpreadSheet::StartAutoScrollTimer() {
    platform::ControlSite* site = m_owner.Site();
    if (m_input.autoScrollTimer || !site)
        return;
    site->StartTimer(kAutoScrollTimerId, kAutoScrollPeriodMs);
    m_input.autoScrollTimer = true;
}

void CZRKSpreadSheet::StopAutoScrollTimer() {
    if (!m_input.autoScrollTimer)
        return;
    m_input.autoScrollTimer = false;
    if (platform::ControlSite* site = m_owner.Site())
        site->StopTimer(kAutoScrollTimerId);
}

// --- Right button and the context menus ---------------------------------------------------

bool CZRKSpreadSheet::OnRButtonDown(Point p) {
    return ActOnGrid([&] { return !IsMapping() && RightDownStep(p); });
}

// A cell becomes the cursor; inside a larger selection the selection stays and its menu
// opens, otherwise the selection collapses onto the cell and the cell menu opens. Elsewhere
// in the sheet (headings, corner, around the cells) the view menu opens.
bool CZRKSpreadSheet::RightDownStep(Point p) {
    const SheetHit hit = HitTest(p);
    if (hit.kind == HitKind::Outside)
        return false;
    if (hit.kind != HitKind::Cell)
        return TrackPopup(m_viewMenu, p);
    PlaceCursor(hit.cell);
    const bool keepSelection = SelectionHasSeveralCells() && CursorInSelection();
    if (!keepSelection)
        CollapseSelectionToCursor();
    return TrackPopup(keepSelection ? m_selectionMenu : m_cellMenu, p);
}

// The menu opens at the click. It is modal: the window repaints while it is open, so a moved
// cursor is invalidated first to show under the menu. The chosen command goes through
// OnPopupCommand, which checks the grid anew (the host may have changed it meanwhile).
bool CZRKSpreadSheet::TrackPopup(const platform::Menu& menu, Point p) {
    platform::ControlSite* site = m_owner.Site();
    if (!site)
        return false;
    site->Invalidate();
    const int32_t id = site->TrackPopupMenu(menu, site->ClientToScreen(p));
    return IsSheetPopupCommand(id) && OnPopupCommand(id);
}

} // namespace zrk
