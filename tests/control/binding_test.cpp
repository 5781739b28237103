// BindParameters: the roles of the slots after the map by position, the lone axis table's
// legend match, the reports for an incomplete map, what a later pass keeps, and the graph's
// one-time viewing limits.
#include "control_host.h"

#include "model/zrk_data_parameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrk::test {
namespace {

enum class Kind { Empty, Scalar, Table, VerticalLegendTable, NoDimensions };

// The map's axis 0 (vertical) carries the legend "Load" (HostMap's axis titles).
constexpr char16_t kVerticalLegend[] = u"Load";

struct RoleCase {
    const char* name;
    int32_t ny;              // rows; 0 for a one-axis map
    std::vector<Kind> slots; // slots 1, 2, ...
    // Expected slot of each role; -1: none.
    int horizontalSite = -1;
    int verticalSite = -1;
    int live = -1;
    int live2 = -1;
    int verticalTable = -1;
    int horizontalTable = -1;
};

void DescribeSlots(ControlHost& host, const RoleCase& c) {
    host.DescribeMap(8, c.ny);
    for (size_t i = 0; i < c.slots.size(); ++i) {
        const auto slot = int16_t(i + 1);
        switch (c.slots[i]) {
        case Kind::Empty:
            break;
        case Kind::Scalar:
            host.AddScalar(slot);
            break;
        case Kind::Table:
            host.AddTable(slot, 8, u"Breakpoints");
            break;
        case Kind::VerticalLegendTable:
            host.AddTable(slot, 8, kVerticalLegend);
            break;
        case Kind::NoDimensions:
            host.AddRecordWithoutDimensions(slot);
            break;
        }
    }
}

class RoleBinding : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleBinding, BindsEachRoleFromItsPosition) {
    const RoleCase& c = GetParam();
    ControlHost host;
    DescribeSlots(host, c);
    const BindingReport report = host.control->BindParameters();
    EXPECT_TRUE(report.Complete());

    auto expect = [&](const char* role, const CZRKData_Parameter* bound, int slot) {
        SCOPED_TRACE(role);
        EXPECT_EQ(bound, slot < 0 ? nullptr : host.Slot(slot));
    };
    const BoundRoles& r = host.control->Roles();
    expect("horizontal site", r.horizontalSite, c.horizontalSite);
    expect("vertical site", r.verticalSite, c.verticalSite);
    expect("live value", r.liveValue, c.live);
    expect("second live value", r.liveValue2, c.live2);
    expect("vertical table", r.verticalTable, c.verticalTable);
    expect("horizontal table", r.horizontalTable, c.horizontalTable);
    // The spreadsheet holds the same tables.
    expect("sheet's vertical table", host.control->Sheet().VerticalAxisTable(), c.verticalTable);
    expect("sheet's horizontal table", host.control->Sheet().HorizontalAxisTable(),
           c.horizontalTable);
    EXPECT_EQ(host.control->IsMap2D(), c.ny != 0);
    EXPECT_EQ(host.control->Sheet().IsMap2D(), c.ny != 0);
}

using K = Kind;
INSTANTIATE_TEST_SUITE_P(
    Slots, RoleBinding,
    testing::Values(
        RoleCase{"OneAxisSitePairAndTable",
                 0,
                 {K::Scalar, K::Scalar, K::Scalar, K::Table},
                 1,
                 -1,
                 2,
                 3,
                 -1,
                 4},
        // The table is taken as the first of the pair; no pair, no table.
        RoleCase{"OneAxisTableWhereThePairStarts", 0, {K::Scalar, K::Table}, 1},
        // An empty first pair position still lets the occupied second one advance by one.
        RoleCase{"OneAxisEmptySiteSlot", 0, {K::Empty, K::Scalar, K::Scalar, K::Table}},
        // A record without a dimension count fills no role but keeps its position.
        RoleCase{"OneAxisSiteWithoutDimensions",
                 0,
                 {K::NoDimensions, K::Scalar, K::Scalar, K::Table},
                 -1,
                 -1,
                 2,
                 3,
                 -1,
                 4},
        RoleCase{"TwoAxesEverything",
                 12,
                 {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::Table, K::Table},
                 2,
                 1,
                 3,
                 4,
                 5,
                 6},
        RoleCase{"TwoAxesLoneTableWithTheVerticalLegend",
                 12,
                 {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::VerticalLegendTable},
                 2,
                 1,
                 3,
                 4,
                 5,
                 -1},
        RoleCase{"TwoAxesLoneTableWithAnotherLegend",
                 12,
                 {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::Table},
                 2,
                 1,
                 3,
                 4,
                 -1,
                 5},
        // No sites; the pair is looked for in slots 1 and 2; no table after it.
        RoleCase{"TwoAxesSlotTwoEmpty",
                 12,
                 {K::Scalar, K::Empty, K::Scalar, K::Scalar, K::Table, K::Table}},
        RoleCase{"TwoAxesSitesThatAreTables",
                 12,
                 {K::Table, K::Table, K::Scalar, K::Scalar},
                 -1,
                 -1,
                 3,
                 4},
        RoleCase{"TwoAxesSecondTableNotOneDimensional",
                 12,
                 {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::Table, K::Scalar},
                 2,
                 1,
                 3,
                 4},
        RoleCase{"TwoAxesTableWithoutDimensions",
                 12,
                 {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::NoDimensions},
                 2,
                 1,
                 3,
                 4}),
    [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

TEST(Binding, ReportsAnIncompleteMapOnBothSides) {
    ControlHost host;
    EXPECT_EQ(host.control->BindParameters().sheet, BindStatus::NoMap); // no record in slot 0
    EXPECT_EQ(host.control->BindParameters().graph, BindStatus::NoMap);

    host.exchange->SetHeaderInfo(0, u"", u"Map", u"", u"", nullptr, nullptr, nullptr);
    BindingReport report = host.control->BindParameters();
    EXPECT_EQ(report.sheet, BindStatus::NoDimensions); // no dimension count
    EXPECT_EQ(report.graph, BindStatus::NoDimensions);

    const uint16_t one = 1;
    host.exchange->SetAxisInfo(0, &one);
    report = host.control->BindParameters();
    EXPECT_EQ(report.sheet, BindStatus::TooFewDimensions); // fewer than one axis
    EXPECT_EQ(report.graph, BindStatus::TooFewDimensions);
    EXPECT_FALSE(report.Complete());
}

// A site or live-value pair that a later pass does not find stays bound; the tables of a
// two-axis map are replaced at every pass.
TEST(Binding, LaterPassesKeepSitesAndPairButReplaceTwoAxisTables) {
    ControlHost host;
    DescribeSlots(host, {"", 12, {K::Scalar, K::Scalar, K::Scalar, K::Scalar, K::Table, K::Table}});
    host.control->BindParameters();
    CZRKData_Parameter* liveValue = host.Slot(3);
    ASSERT_EQ(host.control->Roles().liveValue, liveValue);

    // The host turns slot 4 into a one-dimensional parameter (no pair found, the tables keep
    // their slots 5 and 6) and slot 6 into a scalar (no tables found).
    host.parameters[4]->ndimensions = 2;
    host.parameters[6]->ndimensions = 0;
    host.control->BindParameters();
    EXPECT_EQ(host.control->Roles().liveValue, liveValue);
    EXPECT_EQ(host.control->Roles().liveValue2, host.Slot(4));
    EXPECT_EQ(host.control->Roles().verticalSite, host.Slot(1));
    EXPECT_EQ(host.control->Roles().verticalTable, nullptr);
    EXPECT_EQ(host.control->Roles().horizontalTable, nullptr);
    EXPECT_EQ(host.control->Sheet().HorizontalAxisTable(), nullptr);
}

TEST(Binding, OneAxisMapKeepsItsHorizontalTableWhenNoneIsFound) {
    ControlHost host;
    DescribeSlots(host, {"", 0, {K::Scalar, K::Scalar, K::Scalar, K::Table}});
    host.control->BindParameters();
    ASSERT_EQ(host.control->Roles().horizontalTable, host.Slot(4));
    host.parameters[4]->ndimensions = 0;
    host.control->BindParameters();
    EXPECT_EQ(host.control->Roles().horizontalTable, host.Slot(4));
}

TEST(Binding, MapWithDisplayBoundsRunningDownwardsIsInverted) {
    ControlHost host;
    HostMap& map = host.DescribeMap(8, 4);
    host.control->BindParameters();
    EXPECT_FALSE(host.control->IsInvertedMap());
    map.displaymin = 255.0f;
    map.displaymax = 0.0f;
    host.control->BindParameters();
    EXPECT_TRUE(host.control->IsInvertedMap());
}

// The viewing limits come from the tables (or the map's axes) at the first complete binding;
// a state string applied before it is overwritten, one applied after it stays.
TEST(Binding, GraphViewingLimitsAreSetOnceAtTheFirstCompleteBinding) {
    ControlHost host;
    HostMap& map = host.DescribeMap(8, 4);
    for (int16_t slot = 1; slot <= 4; ++slot)
        host.AddScalar(slot);
    HostMap& vertical = host.AddTable(5, 4, kVerticalLegend); // the vertical table
    vertical.scalemin = 10.0f;
    vertical.scalemax = 50.0f;
    map.axisScaleMin[1] = 500.0f;
    map.axisScaleMax[1] = 6500.0f;
    host.display->SetStateString(u"h1:1;h2:2;v1:3;v2:4;d1:5;d2:6;");

    host.Paint({0, 0, 800, 400});
    EXPECT_EQ(host.control->GraphLimitsPending(), 0);
    const GraphViewingLimits& limits = host.control->Graph().CurrentLimits();
    EXPECT_EQ(limits.horizontalMinimum, 500.0f);
    EXPECT_EQ(limits.horizontalMaximum, 6500.0f);
    EXPECT_EQ(limits.verticalMinimum, 10.0f);
    EXPECT_EQ(limits.verticalMaximum, 50.0f);
    EXPECT_EQ(limits.depthMinimum, 0.0f);
    EXPECT_EQ(limits.depthMaximum, 255.0f);
    EXPECT_EQ(host.control->Graph().DefaultLimits(), limits);

    host.display->SetStateString(u"h1:1;h2:2;d1:5;d2:6;");
    map.axisScaleMax[1] = 9999.0f;
    host.Paint({0, 0, 800, 400});
    EXPECT_EQ(limits.horizontalMinimum, 1.0f);
    EXPECT_EQ(limits.horizontalMaximum, 2.0f);
    EXPECT_EQ(limits.depthMinimum, 5.0f);
    EXPECT_EQ(limits.depthMaximum, 6.0f);
    EXPECT_EQ(limits.verticalMaximum, 50.0f);
}

TEST(Binding, IncompleteBindingLeavesTheLimitsPending) {
    ControlHost host;
    host.Paint({0, 0, 800, 400});
    EXPECT_EQ(host.control->GraphLimitsPending(), 1);
    host.DescribeMap(8, 4);
    host.Paint({0, 0, 800, 400});
    EXPECT_EQ(host.control->GraphLimitsPending(), 0);
}

// The host shrinks the map between paints: the next binding brings the cursor and the
// selection back inside, before any paint or input uses them.
TEST(Binding, KeepsTheCursorInsideAMapTheHostShrank) {
    ControlHost host;
    HostMap& map = host.DescribeMap(10, 8);
    host.Paint({0, 0, 800, 600});
    ViewState& v = host.View();
    v.cursorX = v.cursor2X = 9;
    v.cursorY = v.cursor2Y = 7;
    v.selX1 = 6;
    v.selY1 = 5;
    v.selX2 = 9;
    v.selY2 = 7;
    map.axisPoints[1] = 4;
    map.axisPoints[0] = 3;
    host.control->BindParameters();
    EXPECT_EQ(v.cursorX, 3u);
    EXPECT_EQ(v.cursorY, 2u);
    EXPECT_EQ(v.cursor2X, 3u);
    EXPECT_EQ(v.cursor2Y, 2u);
    EXPECT_EQ(v.selX1, 3u);
    EXPECT_EQ(v.selY1, 2u);
    EXPECT_EQ(v.selX2, 3u);
    EXPECT_EQ(v.selY2, 2u);
}

} // namespace
} // namespace zrk::test
