/*
 * Shows either refusal modally with a fresh handler and a freshly loaded template; the result is
 * discarded, since each dialog has only OK.
 */
#include "invalid_index_dialog.h"

#include "platform/control_site.h"
#include "resources/edit_dialog_templates.h"

namespace zrk {

void CInvalidIndexDialog::Show(platform::ControlSite& site) {
    CInvalidIndexDialog handler;
    site.RunModalDialog(LoadInvalidIndexDialogTemplate(), handler);
}

void CInvalidIndexDialog2::Show(platform::ControlSite& site) {
    CInvalidIndexDialog2 handler;
    site.RunModalDialog(LoadInvalidValueDialogTemplate(), handler);
}

} // namespace zrk
