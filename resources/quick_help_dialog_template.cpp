/*
 * Builds the "Map Control Help" template, 380 × 300 dialog units. The help text box spans x 7 to
 * 373, leaving 7-unit margins. The OK button below it is centred: (380 − 50) / 2 = 165. The text
 * box is left empty here.
 */
#include "quick_help_dialog_template.h"

#include "platform/codes.h"

namespace zrk {

using platform::DialogItem;
using platform::DialogItemKind;

platform::DialogTemplate LoadQuickHelpDialog() {
    platform::DialogTemplate dialog;
    dialog.id = kQuickHelpDialogId;
    dialog.caption = u"Map Control Help";
    dialog.size = {380, 300};
    dialog.items = {
        DialogItem::Make(-1, DialogItemKind::Icon, u"", 7, 7, 21, 20),
        DialogItem::Make(-1, DialogItemKind::Label, u"Razuze Zur Idivoz Orarado Version 1.2", 38, 9,
                         220, 8),
        DialogItem::Make(-1, DialogItemKind::Label, u"QUICK HELP", 38, 20, 100, 8),
        DialogItem::Make(QuickHelpDialogItem::HelpText, DialogItemKind::MultiLineEdit, u"", 7, 34,
                         366, 236),
        DialogItem::Make(platform::DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", 165, 278,
                         50, 14),
    };
    return dialog;
}

} // namespace zrk
