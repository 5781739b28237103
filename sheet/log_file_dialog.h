// CLogFileDialog: the modal dialogs of a failed log import, "Bad Log File" (the file cannot be
// opened) and "Torvane 4 Log File" (a version-4 log file). Each shows the log file bitmap, its
// texts and OK; OK, Enter, Escape and the close box end it, as the default handler does.
#pragma once

#include "platform/control_site.h"
#include "platform/dialog.h"

#include <cstdint>

namespace zrk {

class CLogFileDialog : public platform::DialogHandler {
public:
    enum class Kind { BadLogFile, Version4LogFile };

    explicit CLogFileDialog(Kind kind);

    // Runs the dialog modally on the control window; returns the dialog's result.
    int32_t DoModal(platform::ControlSite& site);
    const platform::DialogTemplate& Template() const { return m_template; }

private:
    platform::DialogTemplate m_template;
};

} // namespace zrk
