// Menu: a popup menu as data (items with ids, texts, separators, submenus, enabled and checked
// states). Texts keep the original notation: '&' before the mnemonic letter and '\t' before
// the accelerator text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    int32_t id = 0; // 0 for separators and submenus
    std::u16string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItem> submenu; // non-empty: this item opens a submenu

    static MenuItem Command(int32_t id, std::u16string text) {
        MenuItem item;
        item.id = id;
        item.text = std::move(text);
        return item;
    }
    static MenuItem Separator() {
        MenuItem item;
        item.separator = true;
        return item;
    }
    static MenuItem Popup(std::u16string text, std::vector<MenuItem> items) {
        MenuItem item;
        item.text = std::move(text);
        item.submenu = std::move(items);
        return item;
    }
};

struct Menu {
    std::vector<MenuItem> items;

    // The item with `id` anywhere in the tree, or null.
    MenuItem* Find(int32_t id);
    const MenuItem* Find(int32_t id) const;
};

} // namespace platform
