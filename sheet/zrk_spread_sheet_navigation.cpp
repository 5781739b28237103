// The cursor and the selection: the collapse invariant, keeping both inside the grid, the
// arrows with the shift anchor, Home and End, the selection commands and the key handlers.
//
// The selection is the rectangle selX1..selX2 × selY1..selY2, both ends included; a one-axis
// map keeps its rows at 0. Every step ends with the collapse invariant: a cursor outside the
// rectangle collapses the selection onto the cursor cell.
#include "zrk_spread_sheet.h"

#include "api/zrk_interfaces.h"
#include "platform/codes.h"

#include <algorithm>
#include <initializer_list>

namespace zrk {

namespace Key = platform::Key;

namespace {

// After a move towards the far edge the cursor stays one whole cell away from it: when it
// lies beyond first + visible - 2 the view starts at cursor - visible + 2. A view too small
// for two whole cells would then start past the cursor; it starts at the cursor instead.
uint32_t FirstKeepingCursorAhead(uint32_t cursor, uint32_t first, uint32_t visible) {
    if (int64_t(cursor) <= int64_t(first) + visible - 2)
        return first;
    return uint32_t(std::clamp<int64_t>(int64_t(cursor) + 2 - visible, 0, cursor));
}

// End on an axis of `count` lines: when first + visible < count - 1 the view starts at
// count - visible + 1, held (as above) so that it never starts past the last line.
uint32_t FirstShowingEnd(uint32_t count, uint32_t first, uint32_t visible) {
    if (int64_t(first) + visible >= int64_t(count) - 1)
        return first;
    return uint32_t(std::clamp<int64_t>(int64_t(count) - visible + 1, 0, int64_t(count) - 1));
}

} // namespace

CZRKSpreadSheet::ViewSnapshot CZRKSpreadSheet::TakeSnapshot() const {
    return {cursorX,
            cursorY,
            cursor2X,
            cursor2Y,
            selX1,
            selY1,
            selX2,
            selY2,
            rowColumnView,
            graph3D,
            displayLines,
            sheetFormat,
            bigMap,
            horizontalIndexed,
            verticalIndexed,
            m_scroll.firstVisibleColumn,
            m_scroll.firstVisibleRow};
}

bool CZRKSpreadSheet::HasCells() const {
    return HasGridBound() && ColumnCount() > 0 && RowCount() > 0;
}

// The host may change the map's size between paints, and a state string may bring a cursor
// from a larger map; the sheet holds them to the grid here, at the entry to each handler
// (and the control after each binding), so no handler ever addresses a cell outside the map.
// A one-axis map keeps every row at 0. Only a cut restores the collapse invariant: a state
// already inside the grid is left as it is.
bool CZRKSpreadSheet::KeepInsideGrid() {
    if (!HasCells())
        return false;
    const ViewSnapshot before = TakeSnapshot();
    const uint32_t lastColumn = ColumnCount() - 1;
    const uint32_t lastRow = RowCount() - 1;
    for (uint32_t* x : {&cursorX, &cursor2X, &selX1, &selX2, &m_input.shiftAnchorX})
        *x = std::min(*x, lastColumn);
    for (uint32_t* y : {&cursorY, &cursor2Y, &selY1, &selY2, &m_input.shiftAnchorY})
        *y = std::min(*y, lastRow);
    if (TakeSnapshot() == before)
        return false;
    KeepCollapseInvariant();
    return true;
}

bool CZRKSpreadSheet::CursorInSelection() const {
    bool inColumns = selX1 <= cursorX && cursorX <= selX2;
    if (!m_map2D)
        return inColumns;
    return inColumns && selY1 <= cursorY && cursorY <= selY2;
}

// The rectangle spanned by two cells, in either order.
void CZRKSpreadSheet::SelectRectangle(uint32_t xa, uint32_t ya, uint32_t xb, uint32_t yb) {
    selX1 = std::min(xa, xb);
    selX2 = std::max(xa, xb);
    selY1 = m_map2D ? std::min(ya, yb) : 0;
    selY2 = m_map2D ? std::max(ya, yb) : 0;
}

void CZRKSpreadSheet::CollapseSelectionToCursor() {
    SelectRectangle(cursorX, cursorY, cursorX, cursorY);
}

void CZRKSpreadSheet::KeepCollapseInvariant() {
    if (!CursorInSelection())
        CollapseSelectionToCursor();
}

void CZRKSpreadSheet::PlaceCursor(GridCell cell) {
    cursorX = cursor2X = cell.column;
    cursorY = cursor2Y = m_map2D ? cell.row : 0;
}

// --- Keys -------------------------------------------------------------------------------------

bool CZRKSpreadSheet::OnKeyDown(bool shift, bool ctrl, bool alt, int32_t key) {
    return ActOnGrid([&] { return KeyDownStep(shift, ctrl, alt, key); });
}

bool CZRKSpreadSheet::KeyDownStep(bool shift, bool ctrl, bool /*alt*/, int32_t key) {
    // The two view toggles, like every navigation key, rest while mapping (their menu
    // commands keep their own availability).
    if (key == Key::F2 && !shift && !IsMapping()) {
        ToggleRowColumnView();
        return false;
    }
    if (key == Key::F7 && shift && !IsMapping()) {
        CycleSheetFormat();
        return false;
    }
    // The editing keys come ahead of the mapping guard: F9 tags and the nudge keys nudge
    // while mapping too.
    if (const std::optional<bool> edited = EditingKeyDown(shift, ctrl, key))
        return *edited;
    if (IsMapping())
        return false;
    if (Key::IsArrow(key)) {
        MoveByArrow(key, shift);
        return false;
    }
    if (key == Key::Home) {
        GotoLineStart(ctrl);
        return false;
    }
    if (key == Key::End) {
        GotoLineEnd(ctrl);
        return false;
    }
    if (auto command = SelectionCommandOfKey(ctrl, key))
        ApplySelectionCommand(*command);
    return false;
}

// A key-up without Shift forgets the anchor, whatever the map and the mode. While the host
// maps in mode 1 the end of a Page Up or Page Down tells it which cell the key acted on.
bool CZRKSpreadSheet::OnKeyUp(bool shift, bool ctrl, bool /*alt*/, int32_t key) {
    if (!shift)
        m_input.shiftAnchorSet = false;
    return ActOnGrid([&] {
        if (const std::optional<bool> edited = EditingKeyUp(ctrl, key))
            return *edited;
        bool pageKey = key == Key::Prior || key == Key::Next;
        if (pageKey && mappingMode == 1 && m_outInterface)
            m_outInterface->FireCellAltered(0, 0, int32_t(IndexOf(cursorX, cursorY)));
        return false;
    });
}

// A digit or one of - + = . % # ; ^ * / opens the cell edit box with that character (not
// while mapping). No other character does anything in the sheet.
bool CZRKSpreadSheet::OnChar(char16_t character) {
    return ActOnGrid([&] { return OpenEntryOnChar(character); });
}

// Arrows: the first Shift+arrow anchors the selection at the cursor; while Shift stays down
// every move spans the selection from the anchor to the new cursor. A move at the edge of
// the grid does nothing.
void CZRKSpreadSheet::MoveByArrow(int32_t key, bool shift) {
    if (shift && !m_input.shiftAnchorSet) {
        m_input.shiftAnchorSet = true;
        m_input.shiftAnchorX = cursorX;
        m_input.shiftAnchorY = cursorY;
    }
    const GridCell from{cursorX, cursorY};
    switch (key) {
    case Key::Left:
        if (cursorX > 0)
            cursor2X = --cursorX;
        break;
    case Key::Right:
        if (cursorX + 1 < ColumnCount())
            cursor2X = ++cursorX;
        break;
    case Key::Up:
        if (m_map2D && cursorY > 0)
            cursor2Y = --cursorY;
        break;
    case Key::Down:
        if (m_map2D && cursorY + 1 < RowCount())
            cursor2Y = ++cursorY;
        break;
    default:
        return;
    }
    if (GridCell{cursorX, cursorY} == from)
        return;
    bool selectionIsNewCursor = selX1 == cursorX && selX2 == cursorX &&
                                (!m_map2D || (selY1 == cursorY && selY2 == cursorY));
    if (shift && !selectionIsNewCursor)
        SelectRectangle(m_input.shiftAnchorX, m_input.shiftAnchorY, cursorX, cursorY);
    KeepCollapseInvariant();
    ScrollAfterArrow(key);
}

// Back moves scroll one line when the cursor leaves the view; forward moves keep the cursor
// one whole cell away from the right and bottom edges.
void CZRKSpreadSheet::ScrollAfterArrow(int32_t key) {
    SheetScroll& s = m_scroll;
    switch (key) {
    case Key::Left:
        if (cursorX < s.firstVisibleColumn)
            --s.firstVisibleColumn;
        break;
    case Key::Up:
        if (cursorY < s.firstVisibleRow)
            --s.firstVisibleRow;
        break;
    case Key::Right:
        s.firstVisibleColumn =
            FirstKeepingCursorAhead(cursorX, s.firstVisibleColumn, s.visibleColumns);
        break;
    case Key::Down:
        s.firstVisibleRow = FirstKeepingCursorAhead(cursorY, s.firstVisibleRow, s.visibleRows);
        break;
    default:
        break;
    }
}

// --- Home and End -------------------------------------------------------------------------

bool CZRKSpreadSheet::GotoLineStart(bool whole) {
    return ActOnGrid([&] {
        if (!IsMapping())
            MoveToLineStart(whole);
        return false;
    });
}

bool CZRKSpreadSheet::GotoLineEnd(bool whole) {
    return ActOnGrid([&] {
        if (!IsMapping())
            MoveToLineEnd(whole);
        return false;
    });
}

// The start of the cursor's line: its first column in row view (and always in a one-axis
// map), its first row in column view; with `whole`, cell (0, 0).
void CZRKSpreadSheet::MoveToLineStart(bool whole) {
    if (!m_map2D || whole || rowColumnView == 0) {
        cursorX = cursor2X = 0;
        m_scroll.firstVisibleColumn = 0;
    }
    if (m_map2D && (whole || rowColumnView != 0)) {
        cursorY = cursor2Y = 0;
        m_scroll.firstVisibleRow = 0;
    }
    KeepCollapseInvariant();
}

void CZRKSpreadSheet::MoveToLineEnd(bool whole) {
    SheetScroll& s = m_scroll;
    if (m_map2D && (whole || rowColumnView != 0)) {
        cursorY = cursor2Y = RowCount() - 1;
        s.firstVisibleRow = FirstShowingEnd(RowCount(), s.firstVisibleRow, s.visibleRows);
    }
    if (!m_map2D || whole || rowColumnView == 0) {
        cursorX = cursor2X = ColumnCount() - 1;
        s.firstVisibleColumn =
            FirstShowingEnd(ColumnCount(), s.firstVisibleColumn, s.visibleColumns);
    }
    KeepCollapseInvariant();
}

// --- Selection commands -------------------------------------------------------------------

// Ctrl+A, Ctrl+Q, Ctrl+W, Ctrl+E and Escape. A letter's virtual-key code is the same in
// either case (lower-case ASCII values are other keys: F2, F8, the numeric pad).
std::optional<CZRKSpreadSheet::SelectionCommand>
CZRKSpreadSheet::SelectionCommandOfKey(bool ctrl, int32_t key) {
    if (key == Key::Escape)
        return SelectionCommand::Deselect;
    if (!ctrl)
        return std::nullopt;
    switch (key) {
    case Key::Letter('A'):
        return SelectionCommand::All;
    case Key::Letter('Q'):
        return SelectionCommand::ToLineStart;
    case Key::Letter('W'):
        return SelectionCommand::ToLineEnd;
    case Key::Letter('E'):
        return SelectionCommand::WholeLine;
    default:
        return std::nullopt;
    }
}

// The line runs along the cursor's row in row view and in a one-axis map, along its column
// in column view. None of these commands moves the cursor or scrolls.
void CZRKSpreadSheet::ApplySelectionCommand(SelectionCommand command) {
    const bool alongRow = !m_map2D || rowColumnView == 0;
    const uint32_t lastColumn = ColumnCount() - 1;
    const uint32_t lastRow = RowCount() - 1;
    const GridCell start = alongRow ? GridCell{0, cursorY} : GridCell{cursorX, 0};
    const GridCell end = alongRow ? GridCell{lastColumn, cursorY} : GridCell{cursorX, lastRow};
    switch (command) {
    case SelectionCommand::All:
        SelectRectangle(0, 0, lastColumn, lastRow);
        break;
    case SelectionCommand::ToLineStart:
        SelectRectangle(start.column, start.row, cursorX, cursorY);
        break;
    case SelectionCommand::ToLineEnd:
        SelectRectangle(cursorX, cursorY, end.column, end.row);
        break;
    case SelectionCommand::WholeLine:
        SelectRectangle(start.column, start.row, end.column, end.row);
        break;
    case SelectionCommand::Deselect:
        CollapseSelectionToCursor();
        break;
    }
}

} // namespace zrk
