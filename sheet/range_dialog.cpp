/*
 * Shows the out-of-range question modally through the control window and reports whether to clip.
 */
#include "range_dialog.h"

#include "platform/codes.h"
#include "platform/control_site.h"
#include "resources/edit_dialog_templates.h"

namespace zrk {

bool CRangeDialog::AskToClip(platform::ControlSite* site) {
    if (!site)
        return false;
    CRangeDialog handler;
    // Anything but Ok means Cancel.
    return site->RunModalDialog(LoadRangeDialogTemplate(), handler) == platform::DialogResult::Ok;
}

} // namespace zrk
