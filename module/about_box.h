// The control's About box, from its template (resources/module_dialogs.h) with the control's
// icon, run modally.
#pragma once

#include <cstdint>

class QWidget;

namespace zrk {

// Shows the About box modal to `owner` (may be null) and returns when it is closed. Needs a
// QApplication.
int32_t ShowAboutBox(QWidget* owner);

} // namespace zrk
