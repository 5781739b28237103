#include "qt/qt_popup_menu.h"

#include "qt/qt_convert.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <vector>

namespace platform {
namespace {

void AddItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const auto& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* submenu = menu.addMenu(ToQString(item.text));
            submenu->menuAction()->setEnabled(item.enabled);
            AddItems(*submenu, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        // Only a checked item is checkable: an unchecked one shows no check box, as originally.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

} // namespace

int32_t RunPopupMenu(QWidget* owner, const Menu& menu, QPoint screen) {
    if (menu.items.empty())
        return 0;
    // On the heap: the owner deletes its children, this menu too, if it goes while the menu
    // is open.
    QPointer<QMenu> popup = new QMenu(owner);
    AddItems(*popup, menu.items);
    QAction* chosen = popup->exec(screen);
    if (!popup)
        return 0;
    const int32_t id = chosen ? chosen->data().toInt() : 0;
    delete popup;
    return id;
}

} // namespace platform
