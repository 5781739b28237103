// The two in-place edit boxes: the cell box over the cursor cell (typed entry) and the axis box
// over a heading (a break-point value). Both are child edit boxes of the control window, one at
// a time; the window is the record of which one is open. Their keys come back from the control.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"

#include <algorithm>
#include <limits>

namespace zrk {

namespace Key = platform::Key;

namespace {

int32_t ToPixel(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Offset of line `line` from the first visible one, in pixels of `size` each (negative for a
// line scrolled off before it).
int64_t LineOffset(uint32_t line, uint32_t firstVisible, uint16_t size) {
    return (int64_t(line) - int64_t(firstVisible)) * size;
}

} // namespace

CZRKSpreadSheet::EditBoxKind CZRKSpreadSheet::OpenEditBox() const {
    const platform::ControlSite* site = m_owner.Site();
    if (!site)
        return EditBoxKind::None;
    if (site->HasEditBox(kCellEditBoxId))
        return EditBoxKind::Cell;
    if (site->HasEditBox(kAxisEditBoxId))
        return EditBoxKind::Axis;
    return EditBoxKind::None;
}

bool CZRKSpreadSheet::HasOpenEditBox() const {
    return OpenEditBox() != EditBoxKind::None;
}

// Opening a box throws away whichever box is open, without applying it.
void CZRKSpreadSheet::CloseEditBoxes() {
    platform::ControlSite* site = m_owner.Site();
    if (!site)
        return;
    for (int32_t id : {kCellEditBoxId, kAxisEditBoxId})
        if (site->HasEditBox(id))
            site->DestroyEditBox(id);
}

// The text of box `id` as the box is destroyed; none when that box is not open.
std::optional<std::u16string> CZRKSpreadSheet::TakeEditBoxText(int32_t id) {
    platform::ControlSite* site = m_owner.Site();
    if (!site || !site->HasEditBox(id))
        return std::nullopt;
    std::u16string text = site->EditBoxText(id);
    site->DestroyEditBox(id);
    return text;
}

bool CZRKSpreadSheet::EditBoxEnterOrEscape(int32_t key) {
    const int32_t commitKey = key == Key::Escape ? Key::Escape : Key::Return;
    switch (OpenEditBox()) {
    case EditBoxKind::Cell:
        return CommitCellEdit(commitKey);
    case EditBoxKind::Axis:
        return CommitAxisEdit(commitKey);
    default:
        return false;
    }
}

// Page Up and Page Down step the break-point of an axis box; a cell box ignores them.
bool CZRKSpreadSheet::EditBoxPageKey(int32_t key, bool /*shift*/, bool /*ctrl*/) {
    return OpenEditBox() == EditBoxKind::Axis && StepAxisValue(key);
}

// --- The cell box ---------------------------------------------------------------------------

bool CZRKSpreadSheet::OpenCellEditBox(char16_t first) {
    return ActOnGrid([&] {
        platform::ControlSite* site = m_owner.Site();
        if (!site || !m_map)
            return false;
        EnsureCursorVisible();
        CloseEditBoxes();
        std::u16string text;
        if (first >= 32)
            text.assign(1, first);
        else if (first != 0)
            text = CursorCellText();
        platform::EditBoxStyle style;
        style.forwardArrows = true;
        if (!site->CreateEditBox(kCellEditBoxId, CursorCellBoxRect(), kEditFont, text, style))
            return false;
        if (first >= 32)
            site->EditBoxCaretToEnd(kCellEditBoxId);
        else if (first != 0)
            site->EditBoxSelectAll(kCellEditBoxId);
        site->FocusEditBox(kCellEditBoxId);
        return true;
    });
}

// The box covers the cursor cell inside its grid lines.
platform::Rect CZRKSpreadSheet::CursorCellBoxRect() const {
    const platform::Rect& cells = m_layout.cellAreaRect;
    const int64_t left =
        cells.left + LineOffset(cursorX, m_scroll.firstVisibleColumn, m_metrics.cellWidth);
    const int64_t top =
        cells.top +
        (m_map2D ? LineOffset(cursorY, m_scroll.firstVisibleRow, m_metrics.cellHeight) : 0);
    return {ToPixel(left + 1), ToPixel(top + 1), ToPixel(left + m_metrics.cellWidth),
            ToPixel(top + m_metrics.cellHeight)};
}

// The cursor cell as the sheet's format shows it, with the entry decimals.
std::u16string CZRKSpreadSheet::CursorCellText() const {
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    const uint16_t decimals = m_map->deprecision ? *m_map->deprecision : 0;
    m_map->FormatCellText(IndexOf(cursorX, cursorY), CellFormatCode(), decimals, text, colour,
                          hasColour);
    return text;
}

bool CZRKSpreadSheet::CommitCellEdit(int32_t key) {
    return CommitEditBox(kCellEditBoxId, key);
}

// The box is gone before its text is applied, so that nothing the entry shows (a dialog, a
// message box) can commit it a second time. Closing the box shows: the result is true
// whenever the box was open.
bool CZRKSpreadSheet::CommitEditBox(int32_t id, int32_t key) {
    return ActOnGrid([&] {
        const std::optional<std::u16string> text = TakeEditBoxText(id);
        if (!text)
            return false;
        if (key == Key::Escape)
            return true;
        if (id == kCellEditBoxId)
            ApplyTypedEntry(*text);
        else
            ApplyAxisEntry(*text);
        return true;
    });
}

// --- The axis box ---------------------------------------------------------------------------

platform::Rect CZRKSpreadSheet::HeaderBoxRect(AxisTable table, uint32_t line) const {
    if (table == AxisTable::Horizontal) {
        const platform::Rect& h = m_layout.columnHeaderRect;
        const int64_t x0 =
            h.left + LineOffset(line, m_scroll.firstVisibleColumn, m_metrics.cellWidth);
        return {ToPixel(x0 + 2), h.top + 2, ToPixel(x0 + m_metrics.cellWidth - 1), h.bottom - 1};
    }
    const platform::Rect& h = m_layout.rowHeaderRect;
    const int64_t y0 = h.top + LineOffset(line, m_scroll.firstVisibleRow, m_metrics.cellHeight);
    return {h.left + 2, ToPixel(y0 + 1), h.right - 1, ToPixel(y0 + m_metrics.cellHeight)};
}

bool CZRKSpreadSheet::ChangeAxisValue(AxisTable table, uint32_t line) {
    return ActOnGrid([&] {
        platform::ControlSite* site = m_owner.Site();
        const CZRKData_Parameter* breakPoints = TableOf(HeaderOf(table));
        if (!site || !breakPoints || line >= LineCountOf(table))
            return false;
        CloseEditBoxes();
        // Arrows stay in the box: they move its caret, not the cursor.
        platform::EditBoxStyle style;
        style.forwardArrows = false;
        if (!site->CreateEditBox(kAxisEditBoxId, HeaderBoxRect(table, line), kEditFont,
                                 AxisBoxText(*breakPoints, line), style))
            return false;
        m_axisEditTable = table;
        m_axisEditLine = line;
        site->EditBoxSelectAll(kAxisEditBoxId);
        site->FocusEditBox(kAxisEditBoxId);
        return true;
    });
}

bool CZRKSpreadSheet::CommitAxisEdit(int32_t key) {
    return CommitEditBox(kAxisEditBoxId, key);
}

} // namespace zrk
