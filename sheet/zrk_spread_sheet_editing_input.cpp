// Where the editing operations are reached: the editing keys of OnKeyDown and OnKeyUp, typed
// characters, the double click, the editing commands of menu 210 and of the sheet's popup
// menus. Most of them do nothing while the host maps; F9, the nudge keys and the commands that
// menu 210 enables while mapping still act.
#include "zrk_spread_sheet.h"

#include "platform/codes.h"
#include "resources/command_ids.h"
#include "resources/sheet_popup_menus.h"

#include <string_view>

namespace zrk {

namespace Key = platform::Key;

namespace {

// The characters that open the cell edit box: the digits and the first characters of the
// entry forms.
bool OpensCellEntry(char16_t character) {
    constexpr std::u16string_view kEntryStarts = u"-+=.%#;^*/";
    return (character >= u'0' && character <= u'9') ||
           kEntryStarts.find(character) != std::u16string_view::npos;
}

} // namespace

std::optional<bool> CZRKSpreadSheet::EditingKeyDown(bool shift, bool ctrl, int32_t key) {
    switch (key) {
    case Key::Prior:
    case Key::Next:
    case Key::F11:
    case Key::F12:
        return NudgeByKey(shift, ctrl, key);
    case Key::F9:
        return ToggleTag();
    case Key::F3:
        // Shift+F3 is the graph's.
        if (shift)
            return std::nullopt;
        return !IsMapping() && ClearTaggedCells();
    case Key::F8:
        return !IsMapping() && InterpolateSelectionOrFlagged();
    case Key::Insert:
        return !IsMapping() && m_map2D && InsertAxisLine();
    case Key::Delete:
        return !IsMapping() && m_map2D && DeleteAxisLine();
    case Key::Letter('I'):
        if (!ctrl)
            return std::nullopt;
        return !IsMapping() && ChangeAxisValue(CursorAxisTable(), CursorLine());
    default:
        return std::nullopt;
    }
}

// Ctrl+C, Ctrl+V and Ctrl+Z act when the key comes up.
std::optional<bool> CZRKSpreadSheet::EditingKeyUp(bool ctrl, int32_t key) {
    if (!ctrl)
        return std::nullopt;
    switch (key) {
    case Key::Letter('C'):
        return !IsMapping() && CopySelection();
    case Key::Letter('V'):
        return !IsMapping() && PasteAtCursor();
    case Key::Letter('Z'):
        return !IsMapping() && UndoLastChange();
    default:
        return std::nullopt;
    }
}

// True when there was a record to write back.
bool CZRKSpreadSheet::UndoLastChange() {
    const bool hadRecord = !m_undoList.empty();
    Undo();
    return hadRecord;
}

// Not while mapping; other characters do nothing in the sheet.
bool CZRKSpreadSheet::OpenEntryOnChar(char16_t character) {
    return !IsMapping() && OpensCellEntry(character) && OpenCellEditBox(character);
}

// A cell opens the cell box with the cursor cell's text; a heading opens the axis box for
// that column or row.
bool CZRKSpreadSheet::OpenEntryOnDoubleClick(platform::Point p) {
    if (IsMapping())
        return false;
    const SheetHit hit = HitTest(p);
    switch (hit.kind) {
    case HitKind::Cell:
        return OpenCellEditBox(1);
    case HitKind::ColumnHeader:
        return ChangeAxisValue(AxisTable::Horizontal, hit.cell.column);
    case HitKind::RowHeader:
        return ChangeAxisValue(AxisTable::Vertical, hit.cell.row);
    default:
        return false;
    }
}

// Menu 210's editing commands; the availability check has already passed.
std::optional<bool> CZRKSpreadSheet::EditingCommand(int32_t id) {
    namespace C = CommandId;
    switch (id) {
    case C::ClearTaggedCells:
        return ClearTaggedCells();
    case C::Interpolate:
        return InterpolateSelectionOrFlagged();
    case C::TagCell:
        return ToggleTag();
    case C::Copy:
        return CopySelection();
    case C::Paste:
        return PasteAtCursor();
    case C::Undo:
        return UndoLastChange();
    case C::NudgeUp:
    case C::NudgeDown:
    case C::NudgeUpCoarse:
    case C::NudgeDownCoarse:
    case C::NudgeUpFine:
    case C::NudgeDownFine:
    case C::Maximise:
    case C::Minimise:
        return NudgeByMenu(id);
    case C::ChangeAxisValueOfLine:
        return ChangeAxisValue(CursorAxisTable(), CursorLine());
    case C::InsertAxisLine:
        return InsertAxisLine();
    case C::DeleteAxisLine:
        return DeleteAxisLine();
    default:
        return std::nullopt;
    }
}

std::optional<bool> CZRKSpreadSheet::EditingPopupCommand(int32_t id) {
    namespace P = PopupCommandId;
    switch (id) {
    case P::Tag:
        return FlipTag();
    case P::Edit:
        return OpenCellEditBox(0);
    case P::Paste:
        return PasteAtCursor();
    case P::ClearSiteTags:
    case P::ClearSelectionSiteTags:
        return ClearSiteTags();
    case P::Copy:
        return CopySelection();
    case P::Interpolate:
        return InterpolateSelection();
    case P::ClearTaggedCells:
        return ClearTaggedCells();
    default:
        return std::nullopt;
    }
}

} // namespace zrk
