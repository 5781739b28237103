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

MenuItem* Menu::Find(int32_t id) { return FindIn(items, id); }
const MenuItem* Menu::Find(int32_t id) const { return FindIn(items, id); }

} // namespace platform
