// The "Graph Viewing Limits" dialog: its template, the fields it fills from the graph, the
// checks and messages of OK, Restore Defaults and Cancel, run through the scripted site.
#include "graph/view_dialog.h"
#include "graph_rig.h"
#include "resources/view_dialog_template.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <map>

namespace zrk::test {
namespace {

namespace I = ViewDialogItem;
namespace DialogResult = platform::DialogResult;
using platform::HeadlessDialog;

TEST(ViewDialogTemplateTest, Template212) {
    const auto dialog = LoadViewDialogTemplate();
    EXPECT_EQ(dialog.id, 212);
    EXPECT_EQ(dialog.caption, u"Graph Viewing Limits");
    EXPECT_EQ(dialog.size, (platform::Size{197, 241}));
    EXPECT_EQ(dialog.fontFace, u"MS Sans Serif");
    EXPECT_EQ(dialog.fontPoints, 8);
    for (int32_t id : {I::HorizontalMinimum, I::HorizontalMaximum, I::VerticalMinimum,
                       I::VerticalMaximum, I::DepthMinimum, I::DepthMaximum}) {
        ASSERT_TRUE(dialog.Find(id)) << id;
        EXPECT_EQ(dialog.Find(id)->kind, platform::DialogItemKind::Edit) << id;
    }
    for (int32_t id :
         {I::HorizontalMinimumUnits, I::HorizontalMaximumUnits, I::VerticalMinimumUnits,
          I::VerticalMaximumUnits, I::DepthMinimumUnits, I::DepthMaximumUnits}) {
        ASSERT_TRUE(dialog.Find(id)) << id;
        EXPECT_EQ(dialog.Find(id)->kind, platform::DialogItemKind::Label) << id;
    }
    EXPECT_EQ(dialog.Find(I::HorizontalMinimum)->bounds, (platform::Rect{70, 25, 120, 40}));
    EXPECT_EQ(dialog.Find(I::RestoreDefaults)->text, u"Restore Defaults");
    EXPECT_EQ(dialog.Find(DialogResult::Ok)->kind, platform::DialogItemKind::DefaultButton);
    EXPECT_EQ(dialog.Find(DialogResult::Cancel)->text, u"Cancel");
    std::vector<std::u16string> groups;
    for (const auto& item : dialog.items)
        if (item.kind == platform::DialogItemKind::GroupBox)
            groups.push_back(item.text);
    EXPECT_EQ(groups, (std::vector<std::u16string>{u"Horizontal Axis", u"Vertical Axis",
                                                   u"Depth (output) Axis"}));
}

// The six fields as the user types them.
struct Entries {
    std::u16string horizontalMinimum, horizontalMaximum;
    std::u16string verticalMinimum, verticalMaximum;
    std::u16string depthMinimum, depthMaximum;
};

void Type(HeadlessDialog& d, const Entries& e) {
    d.SetText(I::HorizontalMinimum, e.horizontalMinimum);
    d.SetText(I::HorizontalMaximum, e.horizontalMaximum);
    d.SetText(I::VerticalMinimum, e.verticalMinimum);
    d.SetText(I::VerticalMaximum, e.verticalMaximum);
    d.SetText(I::DepthMinimum, e.depthMinimum);
    d.SetText(I::DepthMaximum, e.depthMaximum);
}

// A 16 × 12 map: horizontal axis 0..15 in rpm with 2 decimals, vertical 0..11 in % with 1,
// depth 0..255 in Nm with none.
class ViewDialogTest : public ::testing::Test {
protected:
    ViewDialogTest() : rig(16, 12) {
        rig.host.axisPrecision[1] = 2;
        rig.host.axisPrecision[0] = 1;
    }

    // Runs the dialog with `script`; returns whether it closed with OK.
    bool Run(platform::ScriptedControlSite::DialogScript script) {
        rig.site.QueueDialog(std::move(script));
        return CViewDialog::RunModal(rig.site, &rig.graph);
    }
    const platform::ScriptedControlSite::ShownDialog& Shown() const {
        return rig.site.Dialogs().back();
    }

    GraphRig rig;
};

// The fixture's precision puts two decimals on horizontal fields and one on vertical; depth has
// none. Traced: 12.126 shows as "12.13", 9.26 as "9.3", and 10.6 as "11", so values are rounded,
// not truncated. The untouched vertical minimum shows "0.0".
TEST_F(ViewDialogTest, ShowsTheCurrentLimitsWithTheirAxesDecimalsAndUnits) {
    auto& limits = rig.graph.CurrentLimits();
    limits.horizontalMinimum = 2.5f;
    limits.horizontalMaximum = 12.126f;
    limits.verticalMaximum = 9.26f;
    limits.depthMinimum = 10.6f;
    // Cancel ends the run, so RunModal returns false even though the dialog was filled.
    EXPECT_FALSE(Run([](HeadlessDialog& d) {
        EXPECT_TRUE(d.IsItemEnabled(I::VerticalMaximum));
        d.Press(DialogResult::Cancel);
    }));
    // With a graph, initialisation succeeds. The no-graph test below expects it to fail.
    EXPECT_TRUE(Shown().initResult);
    EXPECT_EQ(Shown().templateId, 212);
    // Unit labels repeat the axis unit beside both the minimum and the maximum field of each pair.
    const std::map<int32_t, std::u16string> expected{{I::HorizontalMinimum, u"2.50"},
                                                     {I::HorizontalMaximum, u"12.13"},
                                                     {I::HorizontalMinimumUnits, u"rpm"},
                                                     {I::HorizontalMaximumUnits, u"rpm"},
                                                     {I::VerticalMinimum, u"0.0"},
                                                     {I::VerticalMaximum, u"9.3"},
                                                     {I::VerticalMinimumUnits, u"%"},
                                                     {I::VerticalMaximumUnits, u"%"},
                                                     {I::DepthMinimum, u"11"},
                                                     {I::DepthMaximum, u"255"},
                                                     {I::DepthMinimumUnits, u"Nm"},
                                                     {I::DepthMaximumUnits, u"Nm"}};
    for (const auto& [id, text] : expected)
        EXPECT_EQ(Shown().finalTexts.at(id), text) << id;
}

TEST_F(ViewDialogTest, AnAxisTableDescribesItsAxis) {
    // Declared before the table is made and kept to the end of the test, so whatever MakeTable
    // stores in it outlives the dialog run.
    std::unique_ptr<HostMap> holder;
    auto& table = rig.MakeTable(5, std::vector<uint16_t>(16, 0), holder); // "Nm", 1 decimal
    // Binding the table here changes only the horizontal fields: the horizontal maximum 15 shows
    // with one decimal as "15.0" and in "Nm". The vertical units stay "%".
    BindAxisTables(rig.graph, nullptr, &table);
    Run([](HeadlessDialog& d) { d.Press(DialogResult::Cancel); });
    EXPECT_EQ(Shown().finalTexts.at(I::HorizontalMaximum), u"15.0");
    EXPECT_EQ(Shown().finalTexts.at(I::HorizontalMaximumUnits), u"Nm");
    EXPECT_EQ(Shown().finalTexts.at(I::VerticalMaximumUnits), u"%");
}

// Parsing is lenient. "abc" reads as 0, " 7.25" accepts the leading space, and "9x" reads as 9.
// Out-of-range depths such as -10 and 300 are kept. All three pairs run upwards here, so OK closes
// without a message.
TEST_F(ViewDialogTest, OkSetsTheLimitsAsEntered) {
    EXPECT_TRUE(Run([](HeadlessDialog& d) {
        Type(d, {u"abc", u" 7.25", u"2", u"9x", u"-10", u"300"});
        d.Press(DialogResult::Ok);
    }));
    EXPECT_TRUE(Shown().messageBoxes.empty());
    GraphViewingLimits expected;
    expected.horizontalMinimum = 0.0f; // text that is no number reads as 0
    expected.horizontalMaximum = 7.25f;
    expected.verticalMinimum = 2.0f;
    expected.verticalMaximum = 9.0f;
    expected.depthMinimum = -10.0f;
    expected.depthMaximum = 300.0f;
    EXPECT_EQ(rig.graph.CurrentLimits(), expected);
    // The defaults stay what the host's description gave.
    EXPECT_EQ(rig.graph.DefaultLimits().depthMaximum, 255.0f);
}

// One OK check: the host's axis scales and depth display bounds, the six typed texts, and the
// refusal expected.
struct RefusalCase {
    const char* name;
    float axisScaleMin[2]; // per map axis: 0 vertical, 1 horizontal
    float axisScaleMax[2];
    // The host's depth display bounds. Their order and equality decide which way the depth pair
    // must run.
    float displayMin;
    float displayMax;
    Entries entries;
    std::u16string message; // empty: accepted
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the 16 × 12 fixture, so each case starts from the same map before rebinding.
class ViewDialogCheckTest : public ViewDialogTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// The check direction of each pair follows the host's bounds for that axis, not the defaults typed
// into the fields.
TEST_P(ViewDialogCheckTest, EachPairMustRunTheWayItsAxisRuns) {
    const RefusalCase& c = GetParam();
    for (int axis = 0; axis < 2; ++axis) {
        rig.host.axisScaleMin[axis] = c.axisScaleMin[axis];
        rig.host.axisScaleMax[axis] = c.axisScaleMax[axis];
    }
    rig.host.displaymin = c.displayMin;
    rig.host.displaymax = c.displayMax;
    rig.limitsPending = 1;
    // The graph is rebound after the host takes the case's scales and bounds, and the limits are
    // captured only after that. A refused OK must leave exactly these limits.
    rig.Bind();
    const GraphViewingLimits before = rig.graph.CurrentLimits();
    bool stayedOpen = false;
    // The script presses OK, notes whether the dialog stayed open, then presses Cancel to close a
    // refused run. An accepted case is expected to return true, so OK has already decided the
    // result before the Cancel press.
    const bool ok = Run([&](HeadlessDialog& d) {
        Type(d, c.entries);
        d.Press(DialogResult::Ok);
        stayedOpen = !d.Ended();
        d.Press(DialogResult::Cancel);
    });
    // kGood and the other accepted entries differ from the bound limits, so a change proves OK
    // stored them.
    if (c.message.empty()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(Shown().messageBoxes.empty());
        EXPECT_NE(rig.graph.CurrentLimits(), before);
        return;
    }
    // A refusal keeps the dialog open and the limits unchanged. It shows exactly one message,
    // captioned with the dialog's title, that offers only an OK button.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rig.graph.CurrentLimits(), before);
    ASSERT_EQ(Shown().messageBoxes.size(), 1u);
    EXPECT_EQ(Shown().messageBoxes[0].text, c.message);
    EXPECT_EQ(Shown().messageBoxes[0].caption, u"Graph Viewing Limits");
    // The mask keeps only the button bits, so icon or other style bits cannot fail this
    // comparison.
    EXPECT_EQ(Shown().messageBoxes[0].style & platform::MessageBoxStyle::ButtonsMask,
              platform::MessageBoxStyle::Ok);
}

// Every pair ascending: horizontal 1..14, vertical 1..10, depth 0..200.
const Entries kGood{u"1", u"14", u"1", u"10", u"0", u"200"};

// Case names become test names. Equal entries are refused in either direction, as in
// HorizontalEqual with "5" and "5.0". FirstFailureOnly reverses all three pairs but expects only
// the horizontal message, so the checks stop at the first failing pair. A downwards scale, such as
// horizontal 15 to 0, accepts "14", "1" and refuses kGood.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ViewDialogCheckTest,
    ::testing::Values(
        RefusalCase{"Upwards", {0, 0}, {11, 15}, 0, 255, kGood, u""},
        RefusalCase{"HorizontalReversed",
                    {0, 0},
                    {11, 15},
                    0,
                    255,
                    {u"14", u"1", u"1", u"10", u"0", u"200"},
                    u"The horizontal minimum must be below the maximum"},
        RefusalCase{"HorizontalEqual",
                    {0, 0},
                    {11, 15},
                    0,
                    255,
                    {u"5", u"5.0", u"1", u"10", u"0", u"200"},
                    u"The horizontal minimum must be below the maximum"},
        RefusalCase{"VerticalReversed",
                    {0, 0},
                    {11, 15},
                    0,
                    255,
                    {u"1", u"14", u"10", u"1", u"0", u"200"},
                    u"The vertical minimum must be below the maximum"},
        RefusalCase{"DepthReversed",
                    {0, 0},
                    {11, 15},
                    0,
                    255,
                    {u"1", u"14", u"1", u"10", u"200", u"0"},
                    u"The depth minimum must be below the maximum"},
        RefusalCase{"FirstFailureOnly",
                    {0, 0},
                    {11, 15},
                    0,
                    255,
                    {u"14", u"1", u"10", u"1", u"200", u"0"},
                    u"The horizontal minimum must be below the maximum"},
        // An input axis whose scale runs downwards wants its maximum below its minimum.
        RefusalCase{"HorizontalDownwardsAxis",
                    {0, 15},
                    {11, 0},
                    0,
                    255,
                    kGood,
                    u"The horizontal maximum must be below the minimum for this map"},
        RefusalCase{"HorizontalDownwardsAxisAccepted",
                    {0, 15},
                    {11, 0},
                    0,
                    255,
                    {u"14", u"1", u"1", u"10", u"0", u"200"},
                    u""},
        RefusalCase{"VerticalDownwardsAxis",
                    {11, 0},
                    {0, 15},
                    0,
                    255,
                    kGood,
                    u"The vertical maximum must be below the minimum for this map"},
        RefusalCase{"VerticalDownwardsAxisEqualEntries",
                    {11, 0},
                    {0, 15},
                    0,
                    255,
                    {u"1", u"14", u"4", u"4", u"0", u"200"},
                    u"The vertical maximum must be below the minimum for this map"},
        // The depth defaults are ordered whichever way the display bounds run ...
        RefusalCase{"DepthDisplayRunsDownwards",
                    {0, 0},
                    {11, 15},
                    255,
                    0,
                    {u"1", u"14", u"1", u"10", u"200", u"0"},
                    u"The depth minimum must be below the maximum"},
        // ... so only equal display bounds ask for the depth pair the other way round.
        RefusalCase{"DepthDisplayBoundsEqual",
                    {0, 0},
                    {11, 15},
                    100,
                    100,
                    kGood,
                    u"The depth maximum must be below the minimum for this map"}),
    [](const auto& info) { return std::string(info.param.name); });

// Restore Defaults writes the defaults into the fields and the graph at once. Cancel afterwards
// does not undo this, so the current limits end equal to the defaults, with horizontal maximum 15.
TEST_F(ViewDialogTest, RestoreDefaultsActsAtOnceAndCancelKeepsIt) {
    rig.graph.CurrentLimits().horizontalMaximum = 6.0f;
    rig.graph.CurrentLimits().depthMinimum = 50.0f;
    std::u16string shownAfterRestore;
    EXPECT_FALSE(Run([&](HeadlessDialog& d) {
        // Before the restore, the field shows the current depth minimum 50 with no decimals.
        EXPECT_EQ(d.GetItemText(I::DepthMinimum), u"50");
        d.Press(I::RestoreDefaults);
        // Restore Defaults must not close the dialog. The script can still read the fields and
        // press Cancel.
        EXPECT_FALSE(d.Ended());
        shownAfterRestore = d.GetItemText(I::DepthMinimum);
        d.Press(DialogResult::Cancel);
    }));
    EXPECT_EQ(shownAfterRestore, u"0");
    EXPECT_EQ(rig.graph.CurrentLimits(), rig.graph.DefaultLimits());
    EXPECT_EQ(rig.graph.CurrentLimits().horizontalMaximum, 15.0f);
}

// The fields are typed with valid entries, but Cancel discards them, so the limits stay exactly as
// they were.
TEST_F(ViewDialogTest, CancelLeavesTheLimits) {
    const GraphViewingLimits before = rig.graph.CurrentLimits();
    EXPECT_FALSE(Run([](HeadlessDialog& d) {
        Type(d, kGood);
        d.Press(DialogResult::Cancel);
    }));
    EXPECT_EQ(rig.graph.CurrentLimits(), before);
}

// A map with 0 along its second axis has one input axis. The vertical fields are disabled and left
// blank, and OK sets the vertical pair to 0 whatever it held before, here 3..8.
TEST(ViewDialogOneAxisTest, NoVerticalFieldsAndTheVerticalPairBecomesZero) {
    // The 16 points run along the map's axis 0, which the dialog shows as the horizontal axis.
    GraphRig rig(16, 0);
    rig.graph.CurrentLimits().verticalMinimum = 3.0f;
    rig.graph.CurrentLimits().verticalMaximum = 8.0f;
    rig.site.QueueDialog([](HeadlessDialog& d) {
        EXPECT_FALSE(d.IsItemEnabled(I::VerticalMaximum));
        EXPECT_FALSE(d.IsItemEnabled(I::VerticalMinimum));
        EXPECT_TRUE(d.IsItemEnabled(I::HorizontalMaximum));
        d.SetText(I::HorizontalMaximum, u"9");
        d.Press(DialogResult::Ok); // the empty vertical pair is not checked
    });
    // OK succeeds with only the horizontal maximum edited to 9. The blank vertical pair does not
    // trigger a refusal.
    EXPECT_TRUE(CViewDialog::RunModal(rig.site, &rig.graph));
    const auto& shown = rig.site.Dialogs().back();
    for (int32_t id :
         {I::VerticalMinimum, I::VerticalMaximum, I::VerticalMinimumUnits, I::VerticalMaximumUnits})
        EXPECT_EQ(shown.finalTexts.at(id), u"") << id;
    EXPECT_EQ(shown.finalTexts.at(I::HorizontalMinimumUnits), u"%"); // the map's axis 0
    EXPECT_EQ(rig.graph.CurrentLimits().horizontalMaximum, 9.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().verticalMinimum, 0.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().verticalMaximum, 0.0f);
}

// Without a graph, initialisation reports failure and every field stays empty. OK returns false
// and shows no message, even after text is typed.
TEST(ViewDialogNoGraphTest, FieldsStayEmptyAndOkChangesNothing) {
    platform::ScriptedControlSite site;
    site.QueueDialog([](HeadlessDialog& d) {
        d.SetText(I::HorizontalMaximum, u"4");
        d.Press(DialogResult::Ok);
    });
    // The dialog is still shown once and records its texts, so the lists below can be read.
    EXPECT_FALSE(CViewDialog::RunModal(site, nullptr));
    ASSERT_EQ(site.Dialogs().size(), 1u);
    EXPECT_FALSE(site.Dialogs()[0].initResult);
    EXPECT_EQ(site.Dialogs()[0].finalTexts.at(I::DepthMaximum), u"");
    EXPECT_TRUE(site.Dialogs()[0].messageBoxes.empty());
}

} // namespace
} // namespace zrk::test
