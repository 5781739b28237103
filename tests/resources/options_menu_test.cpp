/*
 * Checks the Options menu: a single popup that holds every command id exactly once, counted
 * through nested submenus, and the order of its items around the separator.
 */
#include "resources/command_ids.h"
#include "resources/options_menu.h"

#include <gtest/gtest.h>

#include <map>

namespace zrk {
namespace {

// Recurses into submenus; an item that has a submenu, and a separator, add no id of their own.
void CountIds(const std::vector<platform::MenuItem>& items, std::map<int32_t, int>& counts) {
    for (const auto& item : items) {
        if (!item.submenu.empty())
            CountIds(item.submenu, counts);
        else if (!item.separator)
            ++counts[item.id];
    }
}

TEST(OptionsMenu, EveryCommandIdAppearsOnceUnderOnePopup) {
    const platform::Menu menu = LoadOptionsMenu();
    ASSERT_EQ(menu.items.size(), 1u);
    std::map<int32_t, int> counts;
    CountIds(menu.items.front().submenu, counts);
    // 32769..32804 is a dense range: every id is an item, none twice.
    EXPECT_EQ(counts.size(), 36u);
    // Together with the 36 distinct ids counted above, each id of the range appearing once leaves
    // no room for an id outside it.
    for (int32_t id = CommandId::ToggleRowColumnView; id <= CommandId::GraphDisplayLimits; ++id)
        EXPECT_EQ(counts[id], 1) << id;
}

TEST(OptionsMenu, SubmenusFollowTheSeparatorInOrder) {
    const platform::Menu menu = LoadOptionsMenu();
    const auto& items = menu.items.front().submenu;
    // Sixteen items, with the separator at 11, so the last four, 12 to 15, follow it.
    ASSERT_EQ(items.size(), 16u);
    EXPECT_TRUE(items[11].separator);
    EXPECT_EQ(items[12].text, u"Se&lection");
    EXPECT_EQ(items[15].text, u"A&xis Indexing");
    EXPECT_EQ(items[7].id, CommandId::GraphDisplayLimits); // between 3D mode and BigMap
}

} // namespace
} // namespace zrk
