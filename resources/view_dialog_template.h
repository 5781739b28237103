// Dialog template 212, "Graph Viewing Limits": six edit fields for the graph's viewing limits,
// each with a label for its units, Restore Defaults, OK and Cancel. The handler is the graph's
// CViewDialog.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace zrk {

constexpr int32_t kViewDialogId = 212;

// Item ids of template 212 (OK and Cancel are the standard 1 and 2).
namespace ViewDialogItem {
constexpr int32_t HorizontalMinimum = 231;
constexpr int32_t HorizontalMinimumUnits = 232;
constexpr int32_t HorizontalMaximum = 223;
constexpr int32_t HorizontalMaximumUnits = 226;
constexpr int32_t VerticalMinimum = 237;
constexpr int32_t VerticalMinimumUnits = 238;
constexpr int32_t VerticalMaximum = 224;
constexpr int32_t VerticalMaximumUnits = 227;
constexpr int32_t DepthMinimum = 239;
constexpr int32_t DepthMinimumUnits = 240;
constexpr int32_t DepthMaximum = 225;
constexpr int32_t DepthMaximumUnits = 228;
constexpr int32_t RestoreDefaults = 230;
} // namespace ViewDialogItem

platform::DialogTemplate LoadViewDialogTemplate();

} // namespace zrk
