// Graph initialisation: status codes, the sources it hands the graph and the one-time limits.
#include "graph_printers.h"
#include "graph_rig.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

// Each failure returns before any limit or the pending flag is touched, yet the inverted output is
// cleared first, even for a null record.
TEST(GraphInitTest, StatusCodesForIncompleteMapRecords) {
    CZRKActiveGraph graph;
    uint8_t pending = 1;
    bool inverted = true;
    EXPECT_EQ(graph.InitialiseGraph(nullptr, pending, inverted), BindStatus::NoMap);
    EXPECT_FALSE(inverted);

    CZRKData_Parameter record;
    EXPECT_EQ(graph.InitialiseGraph(&record, pending, inverted), BindStatus::NoDimensions);
    const uint16_t scalar = 0;
    const uint16_t one = 1;
    record.ndimensions = &scalar;
    // Counts of 0 and 1 both give TooFewDimensions.
    EXPECT_EQ(graph.InitialiseGraph(&record, pending, inverted), BindStatus::TooFewDimensions);
    record.ndimensions = &one;
    EXPECT_EQ(graph.InitialiseGraph(&record, pending, inverted), BindStatus::TooFewDimensions);
    // None of these touched the limits or the pending flag.
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(graph.CurrentLimits(), GraphViewingLimits{});
}

// Limits are taken only while the pending flag is set, and binding clears the flag; the default
// limits receive the same values.
TEST(GraphInitTest, TwoAxisMapLimitsFromItsAxesOnce) {
    GraphRig rig(16, 12);
    EXPECT_EQ(rig.limitsPending, 0);
    // Field order is horizontal, vertical and depth maximum, then the three minimums; 15 and 11
    // are one less than the 16 × 12 axis sizes.
    const GraphViewingLimits expected{15.0f, 11.0f, 255.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(rig.graph.CurrentLimits(), expected);
    EXPECT_EQ(rig.graph.DefaultLimits(), expected);
    EXPECT_EQ(rig.graph.LimitsTwoDimensional(), 1);
    EXPECT_TRUE(rig.graph.IsTwoDimensional());

    // Later layouts leave the limits alone, whatever the host changes ...
    rig.host.axisScaleMax[1] = 40.0f;
    rig.host.displaymax = 200.0f;
    EXPECT_EQ(rig.Bind(), BindStatus::Bound);
    EXPECT_EQ(rig.graph.CurrentLimits(), expected);
    // ... until the control asks for them again.
    rig.limitsPending = 1;
    rig.Bind();
    EXPECT_EQ(rig.graph.CurrentLimits().horizontalMaximum, 40.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().depthMaximum, 200.0f);
}

// Bound axis tables take over from the map's own axes: the horizontal limits come from the table's
// scale of 500..6500 and the vertical ones from 10..90, while depth stays 0..255.
TEST(GraphInitTest, AxisTablesGiveTheInputLimits) {
    GraphRig rig(16, 12);
    std::unique_ptr<HostMap> verticalHolder;
    std::unique_ptr<HostMap> horizontalHolder;
    auto& vertical = rig.MakeTable(3, std::vector<uint16_t>(12, 0), verticalHolder);
    auto& horizontal = rig.MakeTable(4, std::vector<uint16_t>(16, 0), horizontalHolder);
    verticalHolder->scalemin = 10.0f;
    verticalHolder->scalemax = 90.0f;
    horizontalHolder->scalemin = 500.0f;
    horizontalHolder->scalemax = 6500.0f;
    BindAxisTables(rig.graph, &vertical, &horizontal);
    rig.limitsPending = 1;
    rig.Bind();
    EXPECT_EQ(rig.graph.CurrentLimits(), (GraphViewingLimits{6500, 90, 255, 500, 10, 0}));
}

// A one-axis map sets only the horizontal limits, from its axis 0 scale, while the vertical
// maximum keeps what it had and the defaults keep the earlier two-axis map's values.
TEST(GraphInitTest, OneAxisMapLeavesTheVerticalLimits) {
    GraphRig rig(16, 12);
    rig.graph.CurrentLimits().verticalMaximum = 7.0f;

    HostMap line(10, 0, 1);
    line.axisScaleMin[0] = 2.0f;
    line.axisScaleMax[0] = 9.0f;
    CZRKData_Parameter& record = line.Describe(rig.table, 1);
    uint8_t pending = 1;
    bool inverted = false;
    ASSERT_EQ(rig.graph.InitialiseGraph(&record, pending, inverted), BindStatus::Bound);
    EXPECT_FALSE(rig.graph.IsTwoDimensional());
    EXPECT_EQ(rig.graph.LimitsTwoDimensional(), 0);
    EXPECT_EQ(rig.graph.CurrentLimits().horizontalMinimum, 2.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().horizontalMaximum, 9.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().verticalMaximum, 7.0f);
    EXPECT_EQ(rig.graph.DefaultLimits().verticalMaximum, 11.0f); // from the earlier map
}

// A display range with its minimum above its maximum reports inverted and stores the depth limits
// in ascending order, 50..200.
TEST(GraphInitTest, DownwardDisplayRangeIsSwappedForTheDepthAxis) {
    GraphRig rig(16, 12);
    rig.host.displaymin = 200.0f;
    rig.host.displaymax = 50.0f;
    rig.limitsPending = 1;
    bool inverted = false;
    ASSERT_EQ(rig.graph.InitialiseGraph(rig.map, rig.limitsPending, inverted), BindStatus::Bound);
    EXPECT_TRUE(inverted);
    EXPECT_EQ(rig.graph.CurrentLimits().depthMaximum, 200.0f);
    EXPECT_EQ(rig.graph.CurrentLimits().depthMinimum, 50.0f);

    // The depth source runs upwards: a cell at 50 sits on the plot's bottom edge.
    rig.SetValue(0, 0, 50.0f);
    platform::Point point;
    platform::RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    // The first point sits on the plot's left edge, and 50, the depth minimum, puts it on the
    // bottom edge.
    ASSERT_TRUE(rig.graph.GetCurrentCellPoint(point));
    EXPECT_EQ(point, (platform::Point{kPlot.left, kPlot.bottom}));
}

} // namespace
} // namespace zrk::test
