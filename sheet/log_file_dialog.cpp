/*
 * Holds the dialog template chosen at construction and runs it modally, with the object itself as
 * handler.
 */
#include "log_file_dialog.h"

#include "resources/log_file_dialogs.h"

namespace zrk {

CLogFileDialog::CLogFileDialog(Kind kind)
    : m_template(kind == Kind::BadLogFile ? LoadBadLogFileDialog() : LoadVersion4LogFileDialog()) {}

int32_t CLogFileDialog::DoModal(platform::ControlSite& site) {
    return site.RunModalDialog(m_template, *this);
}

} // namespace zrk
