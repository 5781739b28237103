// GraphAxis: break-point values and the visible range within the viewing limits, with and
// without a break-point table.
#include "graph/graph_axis.h"
#include "graph_printers.h"
#include "model/parameter_table.h"
#include "tests/model/host_map_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <optional>
#include <string>

namespace zrk {
namespace {

// An axis of 16 break-points 100, 110, ..., 250 (display minimum 100, resolution 10).
struct SpacedAxis {
    float displaymin = 100.0f;
    float displaymax = 250.0f;
    float displayres = 10.0f;
    int32_t displaypoints = 16;
    std::u16string title = u"Speed";
    uint16_t precision = 1;
    float scaleres = 10.0f;

    GraphAxisSource Source() {
        return {&displaymin,   &displaymax, &displayres, &displaypoints,
                title.c_str(), &precision,  &scaleres};
    }
};

std::string TestName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

struct RangeCase {
    const char* name;
    float minimum;
    float maximum;
    std::optional<IndexRange> expected;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class SpacedRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SpacedRangeTest, TruncatesAndClampsEachEnd) {
    SpacedAxis axis;
    const auto& c = GetParam();
    const GraphAxis graphAxis(axis.Source(), nullptr, true, c.minimum, c.maximum);
    EXPECT_EQ(graphAxis.VisibleRange(UpperEnd::StrictlyBelow), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SpacedRangeTest,
    ::testing::Values(RangeCase{"whole axis", 100.0f, 250.0f, IndexRange{0, 15}},
                      RangeCase{"inner limits truncate", 125.0f, 199.0f, IndexRange{2, 9}},
                      RangeCase{"maximum beyond the axis", 100.0f, 900.0f, IndexRange{0, 15}},
                      // Less than one step below displaymin truncates to 0 ...
                      RangeCase{"minimum half a step below", 95.0f, 250.0f, IndexRange{0, 15}},
                      // ... one step or more below wraps as unsigned and clamps to n - 1.
                      RangeCase{"minimum one step below", 90.0f, 250.0f, IndexRange{15, 15}},
                      RangeCase{"minimum below, maximum inside", 50.0f, 200.0f,
                                IndexRange{15, 10}}),
    [](const auto& info) { return TestName(info.param.name); });

TEST(GraphAxisTest, SpacedValuesFollowTheResolution) {
    SpacedAxis axis;
    const GraphAxis graphAxis(axis.Source(), nullptr, true, 100.0f, 250.0f);
    EXPECT_EQ(graphAxis.Count(), 16u);
    EXPECT_EQ(graphAxis.Value(0), 100.0f);
    EXPECT_EQ(graphAxis.Value(7), 170.0f);
    EXPECT_EQ(graphAxis.LabelPrecision(), uint16_t(1));
}

TEST(GraphAxisTest, AxisWithoutBreakPointsOrSpacingHasNoRange) {
    SpacedAxis axis;
    axis.scaleres = 0.0f;
    EXPECT_EQ(
        GraphAxis(axis.Source(), nullptr, false, 100, 250).VisibleRange(UpperEnd::StrictlyBelow),
        std::nullopt);
    axis.scaleres = 10.0f;
    axis.displaypoints = 0;
    EXPECT_EQ(
        GraphAxis(axis.Source(), nullptr, false, 100, 250).VisibleRange(UpperEnd::StrictlyBelow),
        std::nullopt);
    axis.displaypoints = -3;
    EXPECT_EQ(GraphAxis(axis.Source(), nullptr, false, 100, 250).Count(), 0u);
    GraphAxisSource undescribed;
    EXPECT_EQ(GraphAxis(undescribed, nullptr, false, 0, 1).VisibleRange(UpperEnd::AtOrBelow),
              std::nullopt);
}

// A break-point table 500, 1000, 1500, 2000, 3000, 4000 for a six-point axis.
class TableAxisTest : public ::testing::Test {
protected:
    TableAxisTest() : tableHost(6, 0, 2) {
        tableHost.scalemin = 0.0f;
        tableHost.scalemax = 65535.0f;
        tableHost.precision = 3;
        table = &tableHost.Describe(parameters);
        const uint16_t values[] = {500, 1000, 1500, 2000, 3000, 4000};
        for (CellIndex i = 0; i < 6; ++i)
            tableHost.SetCell(i, values[i]);
        axis.displaypoints = 6;
    }

    GraphAxis Axis(float minimum, float maximum, bool indexed = true) {
        return GraphAxis(axis.Source(), table, indexed, minimum, maximum);
    }

    test::HostMap tableHost;
    ParameterTable parameters;
    CZRKData_Parameter* table = nullptr;
    SpacedAxis axis;
};

TEST_F(TableAxisTest, ValuesComeFromTheTableWhenIndexed) {
    EXPECT_TRUE(Axis(0, 1).TableInUse());
    EXPECT_EQ(Axis(0, 1).Value(4), 3000.0f);
    EXPECT_EQ(Axis(0, 1).LabelPrecision(), uint16_t(3));
    // Not indexed: the spacing of the map's axis, and its precision.
    EXPECT_FALSE(Axis(0, 1, false).TableInUse());
    EXPECT_EQ(Axis(0, 1, false).Value(4), 140.0f);
    EXPECT_EQ(Axis(0, 1, false).LabelPrecision(), uint16_t(1));
    // No table cell beyond the axis's break-points is read.
    EXPECT_EQ(Axis(0, 1).Value(6), std::nullopt);
}

TEST_F(TableAxisTest, MinimumIsInsideAndMaximumOutsideAlongTheLine) {
    EXPECT_EQ(Axis(1000, 3000).VisibleRange(UpperEnd::StrictlyBelow), (IndexRange{1, 3}));
    // The line axis keeps a break-point equal to its maximum.
    EXPECT_EQ(Axis(1000, 3000).VisibleRange(UpperEnd::AtOrBelow), (IndexRange{1, 4}));
    EXPECT_EQ(Axis(1001, 2999).VisibleRange(UpperEnd::StrictlyBelow), (IndexRange{2, 3}));
}

TEST_F(TableAxisTest, NoMatchTakesTheAxisEnds) {
    // Nothing at or above the minimum: first 0. Nothing below the maximum: last n - 1.
    EXPECT_EQ(Axis(9000, 9500).VisibleRange(UpperEnd::StrictlyBelow), (IndexRange{0, 5}));
    EXPECT_EQ(Axis(0, 100).VisibleRange(UpperEnd::StrictlyBelow), (IndexRange{0, 5}));
    // Limits that leave first above last.
    EXPECT_EQ(Axis(3500, 1200).VisibleRange(UpperEnd::StrictlyBelow), (IndexRange{5, 1}));
}

} // namespace
} // namespace zrk
