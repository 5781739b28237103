/*
 * Runs "Delete Map Line". The cursor's line is fixed for deletion and the list chooses where the
 * new line goes, so the shown limits follow the list.
 */
#include "delete_dialog.h"

#include "platform/codes.h"
#include "resources/edit_dialog_templates.h"

namespace zrk {

namespace I = LineDialogItem;

std::optional<AxisLineMove> CDeleteDialog::Run(platform::ControlSite& site,
                                               const AxisLineChoice& choice, uint32_t line) {
    CDeleteDialog handler(choice, line);
    return CAxisLineDialog::Run(site, LoadDeleteDialogTemplate(), handler);
}

bool CDeleteDialog::OnInit(platform::DialogContext& dialog) {
    // A cursor line outside the choice makes OnInit fail before anything is shown.
    if (!IsLine(int32_t(m_line)))
        return false;
    ShowGap(dialog, FillLines(dialog));
    dialog.SetFocusItem(I::NewValue, true);
    return true;
}

void CDeleteDialog::OnSelectionChange(platform::DialogContext& dialog, int32_t id) {
    if (id == I::LineList)
        ShowGap(dialog, dialog.GetListSelection(I::LineList));
}

void CDeleteDialog::OnCommand(platform::DialogContext& dialog, int32_t id) {
    if (id != platform::DialogResult::Ok) {
        DialogHandler::OnCommand(dialog, id);
        return;
    }
    // Inserts after the listed line and deletes the cursor's line.
    Confirm(dialog, dialog.GetListSelection(I::LineList), int32_t(m_line));
}

} // namespace zrk
