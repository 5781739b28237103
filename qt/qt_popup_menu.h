// RunPopupMenu: a platform::Menu shown as a modal QMenu, as the original platform tracked a
// popup menu. Texts keep their notation: '&' marks the mnemonic ("&&" is an ampersand) and the
// text after a tab is shown in the shortcut column. Disabled items cannot be chosen; a checked
// item shows its check mark; submenus open from their items.
#pragma once

#include "platform/menu.h"

#include <QPoint>

#include <cstdint>

class QWidget;

namespace platform {

// Shows `menu` at `screen` (global coordinates), owned by `owner` (may be null), and returns
// the id of the chosen command, or 0 when the menu was dismissed or is empty.
int32_t RunPopupMenu(QWidget* owner, const Menu& menu, QPoint screen);

} // namespace platform
