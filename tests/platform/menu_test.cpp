/*
 * Tests Menu::Find over a menu with nested popups. It checks that commands at any depth are found
 * by id, that separators, popups, unknown ids and an empty menu give null, and that the non-const
 * lookup returns the stored item itself, so changes made through it are seen by later lookups.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

namespace {

using platform::Menu;
using platform::MenuItem;

// Three levels deep: command 30 sits inside "Coarse", which sits inside "&Nudge".
Menu NestedMenu() {
    Menu menu;
    menu.items = {
        MenuItem::Command(10, u"&Copy\tCtrl+C"),
        MenuItem::Separator(),
        MenuItem::Popup(u"&Nudge", {MenuItem::Command(20, u"Up"), MenuItem::Separator(),
                                    MenuItem::Popup(u"Coarse", {MenuItem::Command(30, u"Down")})}),
        MenuItem::Command(40, u"&Paste"),
    };
    return menu;
}

TEST(Menu, FindsCommandsAtEveryDepth) {
    const Menu menu = NestedMenu();
    const struct {
        int32_t id;
        const char16_t* text;
    } cases[] = {{10, u"&Copy\tCtrl+C"}, {20, u"Up"}, {30, u"Down"}, {40, u"&Paste"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Find searches submenus as well as the top level, so ids 20 and 30 are found.
        const MenuItem* item = menu.Find(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, c.id);
        EXPECT_EQ(item->text, c.text);
    }
}

TEST(Menu, SeparatorsAndSubmenusAreNeverFound) {
    const Menu menu = NestedMenu();
    EXPECT_EQ(menu.Find(0), nullptr); // separators and popups carry id 0
    EXPECT_EQ(menu.Find(99), nullptr);
    EXPECT_EQ(Menu{}.Find(10), nullptr);
}

TEST(Menu, FoundItemCanBeChanged) {
    Menu menu = NestedMenu();
    MenuItem* item = menu.Find(30);
    ASSERT_NE(item, nullptr);
    item->checked = true;
    item->enabled = false;
    const Menu& view = menu;
    EXPECT_TRUE(view.Find(30)->checked);
    EXPECT_FALSE(view.Find(30)->enabled);
    // The returned pointer addresses the item inside the menu, at items[2].submenu[2].submenu[0],
    // not a copy.
    EXPECT_EQ(&menu.items[2].submenu[2].submenu[0], item);
}

} // namespace
