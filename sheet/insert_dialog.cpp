/*
 * Runs "Insert Map Line". The new line goes after the cursor's line, so its limits are shown once
 * and never change, and the list only picks the line to delete.
 */
#include "insert_dialog.h"

#include "platform/codes.h"
#include "resources/edit_dialog_templates.h"

namespace zrk {

std::optional<AxisLineMove> CInsertDialog::Run(platform::ControlSite& site,
                                               const AxisLineChoice& choice, uint32_t line) {
    CInsertDialog handler(choice, line);
    return CAxisLineDialog::Run(site, LoadInsertDialogTemplate(), handler);
}

bool CInsertDialog::OnInit(platform::DialogContext& dialog) {
    if (!IsLine(int32_t(m_line)))
        return false;
    FillLines(dialog);
    ShowGap(dialog, int32_t(m_line));
    dialog.SetFocusItem(LineDialogItem::NewValue, true);
    return true;
}

void CInsertDialog::OnCommand(platform::DialogContext& dialog, int32_t id) {
    if (id != platform::DialogResult::Ok) {
        DialogHandler::OnCommand(dialog, id);
        return;
    }
    // The reverse of the delete dialog: the insertion is fixed at the cursor's line and the
    // deletion comes from the list.
    Confirm(dialog, int32_t(m_line), dialog.GetListSelection(LineDialogItem::LineList));
}

} // namespace zrk
