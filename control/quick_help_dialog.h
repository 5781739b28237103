// CQuickHelpDialog: the modal "Map Control Help" dialog of the "quickhelp" command. It shows
// the keys and mouse actions of the control in its read-only text box; OK, Enter, Escape and
// the close box end it, as the default handler does.
#pragma once

#include "platform/control_site.h"
#include "platform/dialog.h"

#include <cstdint>
#include <string_view>

namespace zrk {

class CQuickHelpDialog : public platform::DialogHandler {
public:
    // The help text, lines ending in CR LF as a multi-line text box holds them.
    static const std::u16string_view kHelpText;

    CQuickHelpDialog();

    bool OnInit(platform::DialogContext& dialog) override;

    // Runs the dialog modally on the control window; returns the dialog's result.
    int32_t DoModal(platform::ControlSite& site);
    const platform::DialogTemplate& Template() const { return m_template; }

private:
    platform::DialogTemplate m_template;
};

} // namespace zrk
