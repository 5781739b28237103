// The context menu "Options" (menu 210) as data: its first submenu is what the "options"
// command tracks. Items are enabled and unchecked here; the control sets their states from
// the spreadsheet's rules before the menu opens.
#pragma once

#include "platform/menu.h"

namespace zrk {

constexpr int32_t kOptionsMenuId = 210;

// Menu 210 as loaded: one top-level popup "Options" holding the items.
platform::Menu LoadOptionsMenu();

} // namespace zrk
