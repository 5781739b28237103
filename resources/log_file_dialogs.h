// The two dialogs of a failed log import, as templates: "Bad Log File" (the file cannot be
// opened) and "Torvane 4 Log File" (a version-4 log file). Each shows the log file bitmap, its
// texts and an OK button (id 1, the default button).
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace zrk {

constexpr int32_t kBadLogFileDialogId = 140;
constexpr int32_t kVersion4LogFileDialogId = 141;

platform::DialogTemplate LoadBadLogFileDialog();
platform::DialogTemplate LoadVersion4LogFileDialog();

} // namespace zrk
