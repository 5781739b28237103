// The dialog template "Map Control Help": the control's icon, the product line and "QUICK
// HELP", a read-only multi-line text box with scroll bars for the help text, and OK. The
// handler is the control's CQuickHelpDialog, which fills the text box.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace zrk {

constexpr int32_t kQuickHelpDialogId = 213;

namespace QuickHelpDialogItem {
constexpr int32_t HelpText = 1000; // the multi-line text box
} // namespace QuickHelpDialogItem

platform::DialogTemplate LoadQuickHelpDialog();

} // namespace zrk
