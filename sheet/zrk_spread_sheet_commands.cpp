// The commands of the context menu "Options" (menu 210) and of the sheet's own three menus,
// the availability the control shows for each menu-210 item, and the view toggles that keys
// and menus share.
#include "zrk_spread_sheet.h"

#include "resources/command_ids.h"
#include "resources/sheet_popup_menus.h"

namespace zrk {

namespace {

void Toggle(uint8_t& flag) {
    flag = flag ? 0 : 1;
}

// 0 -> 1 -> 2 -> 3 -> 0; a value outside 0..3 (from a state string) starts again at 0.
void StepOfFour(uint8_t& mode) {
    mode = mode >= 3 ? 0 : uint8_t(mode + 1);
}

} // namespace

void CZRKSpreadSheet::ToggleRowColumnView() {
    if (m_map2D)
        Toggle(rowColumnView);
}

void CZRKSpreadSheet::CycleDisplayLines() {
    if (m_map2D)
        StepOfFour(displayLines);
}

void CZRKSpreadSheet::ToggleGraph3D() {
    Toggle(graph3D);
}

void CZRKSpreadSheet::CycleSheetFormat() {
    StepOfFour(sheetFormat);
}

// While mapping the cursor follows the engine: the new cell size must not hide it.
void CZRKSpreadSheet::ToggleBigMap() {
    Toggle(bigMap);
    if (IsMapping())
        EnsureCursorVisible();
}

// Change Axis Value, Insert and Delete Axis Line act on the cursor's line: a column (the
// horizontal table) in column view, a row (the vertical table) in row view.
bool CZRKSpreadSheet::CursorLineHasAxisTable() const {
    return (rowColumnView ? m_roles.horizontalTable : m_roles.verticalTable) != nullptr;
}

CommandAvailability CZRKSpreadSheet::CommandState(int32_t id) const {
    namespace C = CommandId;
    const bool twoAxes = m_map && m_map2D;
    const bool notMapping = !IsMapping();
    switch (id) {
    case C::ToggleRowColumnView:
    case C::CycleDisplayLines:
        return {twoAxes, false};
    case C::Graph3DMode:
        return {twoAxes, graph3D != 0};
    case C::BigMapMode:
        return {true, bigMap != 0};
    case C::CycleSheetGraphPosition:
    case C::GraphDisplayLimits:
    case C::NudgeUp:
    case C::NudgeDown:
    case C::NudgeUpCoarse:
    case C::NudgeDownCoarse:
    case C::Maximise:
    case C::Minimise:
    case C::NudgeUpFine:
    case C::NudgeDownFine:
        return {true, false};
    case C::ClearTaggedCells:
    case C::Interpolate:
    case C::TagCell:
    case C::CycleSpreadsheetFormat:
    case C::ViewImportedCellData:
    case C::SelectAll:
    case C::Deselect:
    case C::SelectToStartOfLine:
    case C::SelectToEndOfLine:
    case C::SelectAllOfLine:
    case C::Copy:
    case C::Paste:
    case C::Undo:
    case C::GotoStartOfLine:
    case C::GotoEndOfLine:
    case C::GotoFirstCell:
    case C::GotoLastCell:
        return {notMapping, false};
    case C::ChangeAxisValueOfLine:
    case C::InsertAxisLine:
    case C::DeleteAxisLine:
        return {twoAxes && notMapping && CursorLineHasAxisTable(), false};
    case C::ShowHorizontalAxisIndexed:
        return {m_roles.horizontalTable != nullptr, horizontalIndexed != 0};
    case C::ShowVerticalAxisIndexed:
        return {m_roles.verticalTable != nullptr, verticalIndexed != 0};
    default:
        return {};
    }
}

void CZRKSpreadSheet::SetCommandStates(std::vector<platform::MenuItem>& items) const {
    for (platform::MenuItem& item : items) {
        if (!item.submenu.empty()) {
            SetCommandStates(item.submenu);
            continue;
        }
        if (item.separator || item.id == 0)
            continue;
        const CommandAvailability state = CommandState(item.id);
        item.enabled = state.enabled;
        item.checked = state.checked;
    }
}

// A command whose item shows disabled (a two-axis command on a one-axis map, a navigation
// command while mapping) does nothing, whoever sends it.
bool CZRKSpreadSheet::OnCommand(int32_t id) {
    return ActOnGrid([&] { return CommandState(id).enabled && CommandStep(id); });
}

bool CZRKSpreadSheet::CommandStep(int32_t id) {
    namespace C = CommandId;
    switch (id) {
    case C::ToggleRowColumnView:
        ToggleRowColumnView();
        break;
    case C::CycleDisplayLines:
        CycleDisplayLines();
        break;
    case C::Graph3DMode:
        ToggleGraph3D();
        break;
    case C::BigMapMode:
        ToggleBigMap();
        break;
    case C::CycleSpreadsheetFormat:
        CycleSheetFormat();
        break;
    case C::SelectAll:
        ApplySelectionCommand(SelectionCommand::All);
        break;
    case C::Deselect:
        ApplySelectionCommand(SelectionCommand::Deselect);
        break;
    case C::SelectToStartOfLine:
        ApplySelectionCommand(SelectionCommand::ToLineStart);
        break;
    case C::SelectToEndOfLine:
        ApplySelectionCommand(SelectionCommand::ToLineEnd);
        break;
    case C::SelectAllOfLine:
        ApplySelectionCommand(SelectionCommand::WholeLine);
        break;
    case C::GotoStartOfLine:
        MoveToLineStart(false);
        break;
    case C::GotoEndOfLine:
        MoveToLineEnd(false);
        break;
    case C::GotoFirstCell:
        MoveToLineStart(true);
        break;
    case C::GotoLastCell:
        MoveToLineEnd(true);
        break;
    case C::ShowHorizontalAxisIndexed:
        Toggle(horizontalIndexed);
        break;
    case C::ShowVerticalAxisIndexed:
        Toggle(verticalIndexed);
        break;
    case C::ViewImportedCellData:
        // Message boxes only: nothing to repaint.
        ShowImportedData();
        break;
    // Cycle Sheet/Graph Position and Graph Display Limits are the control's own.
    default:
        return EditingCommand(id).value_or(false);
    }
    return false;
}

bool CZRKSpreadSheet::OnPopupCommand(int32_t id) {
    return ActOnGrid([&] { return PopupCommandStep(id); });
}

bool CZRKSpreadSheet::PopupCommandStep(int32_t id) {
    namespace P = PopupCommandId;
    switch (id) {
    case P::Deselect:
        ApplySelectionCommand(SelectionCommand::Deselect);
        break;
    case P::ToggleRowColumn:
        ToggleRowColumnView();
        break;
    case P::Toggle3DMode:
        ToggleGraph3D();
        break;
    case P::CycleLineDisplay:
        CycleDisplayLines();
        break;
    case P::ToggleVerticalIndexing:
        Toggle(verticalIndexed);
        break;
    case P::ToggleHorizontalIndexing:
        Toggle(horizontalIndexed);
        break;
    case P::ImportedData:
        ShowImportedData();
        break;
    default:
        return EditingPopupCommand(id).value_or(false);
    }
    return false;
}

} // namespace zrk
