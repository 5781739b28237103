#include "menu.h"

namespace platform {

namespace {
template <typename Items> auto* FindIn(Items& items, int32_t id) {
    for (auto& item : items) {
        if (!item.separator && item.submenu.empty() && item.id == id)
            return &item;
        if (auto* found = FindIn(item.submenu, id))
            return found;
    }
    return static_cast<decltype(&items[0])>(nullptr);
}
} // namespace

// Id 0 is no command (a dismissed menu returns it), so it never finds an item.
MenuItem* Menu::Find(int32_t id) {
    return id == 0 ? nullptr : FindIn(items, id);
}
const MenuItem* Menu::Find(int32_t id) const {
    return id == 0 ? nullptr : FindIn(items, id);
}

} // namespace platform
