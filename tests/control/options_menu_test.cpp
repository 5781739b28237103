// The context menu "Options": what it shows and where, the states its items take from the
// spreadsheet, and where each chosen command goes; the menu commands the control receives.
#include "input_host.h"

#include "resources/command_ids.h"
#include "resources/options_menu.h"
#include "resources/sheet_popup_menus.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

namespace C = CommandId;
namespace P = PopupCommandId;

// The item texts in menu order, separators as "-" and submenus by their own texts.
std::vector<std::u16string> Texts(const std::vector<platform::MenuItem>& items) {
    std::vector<std::u16string> texts;
    // Only each item's own text is taken and submenu children are not walked, so two menus compare
    // equal on their top level alone.
    for (const platform::MenuItem& item : items)
        texts.push_back(item.separator ? u"-" : item.text);
    return texts;
}

// The shown menu must match the first item's submenu of the loaded resource. The host maps client
// point (127, 0) to screen (227, 200), and the test checks both the mapping call and that literal
// point.
TEST(OptionsMenu, ShowsTheFirstSubmenuOfMenu210AtClientPoint127By0) {
    InputHost host(10, 8);
    host.control->ShowOptionsMenu();
    ASSERT_EQ(host.site.Menus().size(), 1u);
    const auto& shown = host.site.Menus().front();
    const platform::Menu menu210 = LoadOptionsMenu();
    EXPECT_EQ(Texts(shown.menu.items), Texts(menu210.items.front().submenu));
    EXPECT_EQ(shown.menu.items.front().text, u"&Toggle Row/Column View\tF2");
    EXPECT_EQ(shown.screen, host.site.ClientToScreen({127, 0}));
    EXPECT_EQ(shown.screen, (platform::Point{227, 200}));
    EXPECT_EQ(host.site.Invalidations(), 0); // dismissed: nothing to repaint
}

// One row per item-state check: setUp edits the view before the menu is built, and enabled and
// checked are the expected states of the item with command id.
struct StateCase {
    const char* name;
    int32_t ny; // 0: one axis
    // setUp runs before ShowOptionsMenu, so the item states are read from the view as it is when
    // the menu is built.
    std::function<void(ViewState&)> setUp;
    int32_t id;
    bool enabled;
    bool checked;
};

class OptionsMenuStates : public testing::TestWithParam<StateCase> {};

TEST_P(OptionsMenuStates, FollowTheSpreadsheetsRules) {
    const StateCase& c = GetParam();
    InputHost host(10, c.ny);
    c.setUp(host.View());
    host.control->ShowOptionsMenu();
    ASSERT_EQ(host.site.Menus().size(), 1u);
    // Items are looked up by command id. A null means the item is missing from the shown menu, and
    // the case stops before the state checks.
    const platform::MenuItem* item = host.site.Menus().front().menu.Find(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->enabled, c.enabled);
    EXPECT_EQ(item->checked, c.checked);
}

// kAsStarted leaves the view as the host made it. kMapping sets mappingMode to 2, and the cases
// then show that, of the items listed, only SelectAll is disabled while mapping.
const auto kAsStarted = [](ViewState&) {};
const auto kMapping = [](ViewState& v) { v.mappingMode = 2; };

// The naming lambda turns each case name into the test name, so names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Control, OptionsMenuStates,
    testing::Values(
        StateCase{"RowColumnTwoAxes", 8, kAsStarted, C::ToggleRowColumnView, true, false},
        StateCase{"RowColumnOneAxis", 0, kAsStarted, C::ToggleRowColumnView, false, false},
        StateCase{"Graph3DTicked", 8, [](ViewState& v) { v.graph3D = 1; }, C::Graph3DMode, true,
                  true},
        StateCase{"BigMapTicked", 0, [](ViewState& v) { v.bigMap = 1; }, C::BigMapMode, true, true},
        StateCase{"SelectAllWhileMapping", 8, kMapping, C::SelectAll, false, false},
        StateCase{"NudgeWhileMapping", 8, kMapping, C::NudgeUpFine, true, false},
        StateCase{"LayoutWhileMapping", 8, kMapping, C::CycleSheetGraphPosition, true, false},
        StateCase{"LimitsWhileMapping", 8, kMapping, C::GraphDisplayLimits, true, false},
        StateCase{"AxisLineWithoutTable", 8, kAsStarted, C::InsertAxisLine, false, false}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// --- The chosen command -----------------------------------------------------------------------

TEST(OptionsMenu, CycleSheetGraphPositionActsAsF6) {
    InputHost host(10, 8);
    // A manual split is set first so the test shows that the cycle command clears it as well as
    // advancing layoutPosition from 0 to 1.
    host.View().splitManual = 1;
    // The queued choice is what the site's menu returns, so the command runs inside
    // ShowOptionsMenu and its effects can be checked straight after.
    host.site.QueueMenuChoice(C::CycleSheetGraphPosition);
    host.control->ShowOptionsMenu();
    EXPECT_EQ(host.View().layoutPosition, 1);
    EXPECT_EQ(host.View().splitManual, 0);
    EXPECT_EQ(host.site.Invalidations(), 1);
}

TEST(OptionsMenu, GraphDisplayLimitsOpensTheDialogAndRepaintsWhateverItsAnswer) {
    // The site answers the dialog with Cancel, yet exactly one repaint still follows.
    InputHost host(10, 8);
    host.site.QueueMenuChoice(C::GraphDisplayLimits);
    host.control->ShowOptionsMenu();
    ASSERT_EQ(host.site.Dialogs().size(), 1u);
    EXPECT_EQ(host.site.Dialogs().front().result, platform::DialogResult::Cancel);
    EXPECT_EQ(host.site.Invalidations(), 1);
}

TEST(OptionsMenu, OtherCommandsGoToTheSpreadsheet) {
    InputHost host(10, 8);
    host.Place(3, 4);
    // On a 10 by 8 map, SelectAll spans column 0 to 9 and row 0 to 7, and GotoLastCell then lands
    // on (9, 7).
    host.site.QueueMenuChoice(C::SelectAll);
    host.control->ShowOptionsMenu();
    EXPECT_EQ(SelectionAt(host.View()), (std::array<uint32_t, 4>{0, 0, 9, 7}));
    EXPECT_EQ(host.site.Invalidations(), 1);

    host.site.QueueMenuChoice(C::GotoLastCell);
    host.control->ShowOptionsMenu();
    EXPECT_EQ(CursorAt(host.View()), (GridCell{9, 7}));

    // A command shown disabled does nothing even when it arrives.
    host.View().mappingMode = 3;
    // OnCommand is called directly, without a menu, so the mapping check must sit in the command
    // handling itself for the cursor to stay at (9, 7).
    host.control->OnCommand(C::GotoFirstCell);
    EXPECT_EQ(CursorAt(host.View()), (GridCell{9, 7}));
}

// The spreadsheet's own menus' ids reach its popup handling; nothing else does anything.
TEST(MenuCommands, PopupIdsGoToTheSpreadsheetAndOthersAreIgnored) {
    InputHost host(10, 8);
    // Each popup id toggles one view flag and repaints once, which gives two invalidations for the
    // two calls.
    host.control->OnCommand(P::ToggleRowColumn);
    EXPECT_EQ(host.View().rowColumnView, 1);
    host.control->OnCommand(P::Toggle3DMode);
    EXPECT_EQ(host.View().graph3D, 1);
    EXPECT_EQ(host.site.Invalidations(), 2);

    const ViewState before = host.View();
    // Counts are reset so that the zero below covers only the loop of unhandled ids.
    host.site.ResetCounts();
    for (int32_t id : {0, 99, 106, 200, 205, 300, 307, 32768, 32805})
        host.control->OnCommand(id);
    EXPECT_EQ(host.site.Invalidations(), 0);
    EXPECT_EQ(host.View().rowColumnView, before.rowColumnView);
    EXPECT_EQ(host.View().layoutPosition, before.layoutPosition);
    EXPECT_TRUE(host.site.Dialogs().empty());
}

TEST(OptionsMenu, NeedsAWindow) {
    InputHost host(10, 8);
    // With no site attached, neither call may show a menu or open a dialog. The site is reattached
    // before the checks, and its empty lists show that nothing reached it.
    host.control->AttachSite(nullptr);
    host.control->ShowOptionsMenu();
    host.control->OnCommand(C::GraphDisplayLimits);
    host.control->AttachSite(&host.site);
    EXPECT_TRUE(host.site.Menus().empty());
    EXPECT_TRUE(host.site.Dialogs().empty());
}

} // namespace
} // namespace zrk::test
