// Raw clipping, raw nudges, maximum/minimum and the raw steps of the nudge keys.
#include "host_map_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zrk {
namespace {

using test::HostMap;

// One AddToCellRaw case: the cell width in bytes, the sign and pre-scale settings copied into the
// host, the stored value to start from, the step, the stored value expected after it, and the
// result both calls must return.
struct RawCase {
    const char* name;
    uint16_t width;
    int32_t psigned;
    int32_t prescale; // with limits prescalemin/prescalemax
    uint32_t prescalemin;
    uint32_t prescalemax;
    RawValue start;
    int64_t delta; // AddToCellRaw; SetCellRawClipped writes `start + delta` as given
    RawValue stored;
    // Expected return of both the dry run and the real call: true when the sum lands inside the
    // limits, false when it had to be held at one of them.
    bool notClipped;
};

// Fixture for the parameterized suite; it holds no state, so each case builds its own host below.
class AddToCellRaw : public testing::TestWithParam<RawCase> {};

// The step acts on the form in which the scale is linear: offset binary for a signed cell, the
// count between the pre-scale limits for a pre-scaled one. Start and result are stored forms.
TEST_P(AddToCellRaw, AddsInTheLinearFormAndClipsAtTheLimits) {
    const RawCase& c = GetParam();
    // Cell 1 is the cell under test; cells 0 and 2 are checked afterwards to still be zero, so a
    // write that spills past the cell's width would show up there.
    HostMap host(3, 0, c.width);
    host.psigned = c.psigned;
    host.prescale = c.prescale;
    host.prescalemin = c.prescalemin;
    host.prescalemax = c.prescalemax;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(1, c.start);
    // With false as the last argument the call only reports whether the step would clip. The next
    // line checks that the cell still holds its start value.
    EXPECT_EQ(map.AddToCellRaw(1, c.delta, false), c.notClipped);
    EXPECT_EQ(host.Cell(1), c.start) << "dry run";
    // The real call must report the same clip status as the dry run and then store the clipped
    // result.
    EXPECT_EQ(map.AddToCellRaw(1, c.delta, true), c.notClipped);
    EXPECT_EQ(host.Cell(1), c.stored);
    EXPECT_EQ(host.Cell(0), 0u);
    EXPECT_EQ(host.Cell(2), 0u);
}

// The extreme steps show that the addition holds at the limits rather than wrapping. For example,
// HugeDown adds kMin64 to 5, which falls below 0 and is held at 0. HugeUpNarrow adds kMax64 to a
// two-byte cell, which is held at 0xFFFF.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// Worked examples: SignedMinusOneUp starts at 0xFF, which is -1 and becomes 0x7F in offset binary;
// adding 1 gives 0x80, which is stored as 0x00. InvertedPreScaleTop treats the limits 2000 and
// 1000 as the range 1000..2000, so 1995 + 10 = 2005 is held at 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddToCellRaw,
    testing::Values(
        RawCase{"BelowZero", 1, 0, 0, 0, 0, 3, -5, 0, false},
        RawCase{"AboveTop", 1, 0, 0, 0, 0, 0xFE, 5, 0xFF, false},
        RawCase{"Inside", 2, 0, 0, 0, 0, 0x10, 0x100, 0x110, true},
        RawCase{"ReachesTopExactly", 1, 0, 0, 0, 0, 0xFE, 1, 0xFF, true},
        RawCase{"PreScaleTop", 2, 0, 1, 1000, 2000, 1990, 20, 2000, false},
        RawCase{"PreScaleBottom", 2, 0, 1, 1000, 2000, 1010, -20, 1000, false},
        RawCase{"PreScaleInside", 2, 0, 1, 1000, 2000, 1500, -1, 1499, true},
        // A signed cell runs from 0x80 (-128) to 0x7F (+127).
        RawCase{"SignedTopClips", 1, 1, 0, 0, 0, 0x7F, 1, 0x7F, false},
        RawCase{"SignedMinusOneUp", 1, 1, 0, 0, 0, 0xFF, 1, 0x00, true},
        RawCase{"SignedMinusOneDown", 1, 1, 0, 0, 0, 0xFF, -1, 0xFE, true},
        RawCase{"SignedBottomClips", 1, 1, 0, 0, 0, 0x80, -1, 0x80, false},
        RawCase{"SignedZeroDown", 1, 1, 0, 0, 0, 0x00, -1, 0xFF, true},
        RawCase{"SignedCrossesZero", 2, 1, 0, 0, 0, 0xFFFE, 5, 0x0003, true},
        RawCase{"SignedReachesTopExactly", 2, 1, 0, 0, 0, 0x7FF0, 0xF, 0x7FFF, true},
        RawCase{"SignedFarDown", 4, 1, 0, 0, 0, 5, -0x90000000LL, 0x80000000, false},
        // Pre-scale limits bound the stored count, signed or not, in either order.
        RawCase{"SignedPreScaleTop", 2, 1, 1, 1000, 2000, 1990, 20, 2000, false},
        RawCase{"InvertedPreScaleInside", 2, 0, 1, 2000, 1000, 1500, 10, 1510, true},
        RawCase{"InvertedPreScaleTop", 2, 0, 1, 2000, 1000, 1995, 10, 2000, false},
        RawCase{"InvertedPreScaleBottom", 2, 0, 1, 2000, 1000, 1005, -10, 1000, false},
        // Eight-byte cells use the whole 64-bit range.
        RawCase{"HugeUp", 8, 0, 0, 0, 0, 5, kMax64, RawValue(kMax64) + 5, true},
        RawCase{"HugeDown", 8, 0, 0, 0, 0, 5, kMin64, 0, false},
        RawCase{"HugeUpNarrow", 2, 0, 0, 0, 0, 5, kMax64, 0xFFFF, false},
        RawCase{"EightBytesHighHalf", 8, 0, 0, 0, 0, RawValue(1) << 63, 1, (RawValue(1) << 63) + 1,
                true},
        RawCase{"EightBytesTop", 8, 0, 0, 0, 0, ~RawValue(0) - 1, 2, ~RawValue(0), false},
        RawCase{"SignedEightBytesTop", 8, 1, 0, 0, 0, RawValue(kMax64), 1, RawValue(kMax64), false},
        RawCase{"SignedEightBytesDown", 8, 1, 0, 0, 0, 3, kMin64, RawValue(kMin64) + 3, true},
        RawCase{"SignedEightBytesBottom", 8, 1, 0, 0, 0, RawValue(kMin64), -1, RawValue(kMin64),
                false}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

// Lets gtest print a failing parameter by its case name; gtest finds it by argument-dependent
// lookup in this namespace.
void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

// Both missing inputs are expected to leave the cell untouched and still return true. The first is
// a null prescale pointer; the second is ncells 0, which puts cell 0 out of range.
TEST(AddToCellRaw, WithoutItsPointersDoesNothingAndReportsTrue) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 0xFE);
    map.prescale = nullptr;
    EXPECT_TRUE(map.AddToCellRaw(0, 5, true));
    EXPECT_EQ(host.Cell(0), 0xFEu);
    map.prescale = &host.prescale;
    host.ncells = 0;
    EXPECT_TRUE(map.AddToCellRaw(0, 5, true));
    host.ncells = 1;
    EXPECT_EQ(host.Cell(0), 0xFEu);
}

// A raw value for a signed cell is its stored bits (as hexadecimal text gives them) or a
// negative number (as decimal text gives it); beyond either it clips at the cell's own limits,
// 0x80 (-128) and 0x7F (+127), not at 0xFF (-1).
TEST(SetCellRawClipped, ClipsToTheCellOrThePreScaleLimits) {
    // Every case uses a one-byte cell preset to 0x42, so a clip to the cell runs from 0 to 0xFF
    // unsigned, or from 0x80 to 0x7F signed.
    const struct {
        const char* name;
        int32_t psigned;
        int32_t prescale;
        uint32_t low;
        uint32_t high;
        RawValue raw;
        RawValue stored;
        bool notClipped;
    } cases[] = {
        {"above byte", 0, 0, 0, 0, 256, 0xFF, false},
        {"byte top", 0, 0, 0, 0, 255, 0xFF, true},
        {"above range", 0, 1, 10, 200, 250, 200, false},
        {"below range", 0, 1, 10, 200, 5, 10, false},
        {"inside range", 0, 1, 10, 200, 100, 100, true},
        // With inverted limits the bottom limit wins.
        {"inverted limits", 0, 1, 200, 10, 100, 200, false},
        // Clipped down to the top, then back up to the bottom: still a clip.
        {"inverted limits, raw at the bottom", 0, 1, 200, 10, 200, 200, false},
        {"signed, stored bits of -56", 1, 0, 0, 0, 0xC8, 0xC8, true},
        {"signed, top bits", 1, 0, 0, 0, 0xFF, 0xFF, true},
        {"signed, minus two", 1, 0, 0, 0, RawValue(int64_t(-2)), 0xFE, true},
        {"signed, bottom", 1, 0, 0, 0, RawValue(int64_t(-128)), 0x80, true},
        {"signed, below the bottom", 1, 0, 0, 0, RawValue(int64_t(-200)), 0x80, false},
        {"signed, far below the bottom", 1, 0, 0, 0, RawValue(kMin64), 0x80, false},
        {"signed, wider than the cell", 1, 0, 0, 0, 0x1FF, 0x7F, false},
        {"signed, far too wide", 1, 0, 0, 0, RawValue(kMax64), 0x7F, false},
        {"signed, pre-scaled", 1, 1, 10, 200, 250, 200, false},
    };
    // A fresh host and table for each case, so no setting or stored value carries over from the
    // case before.
    for (const auto& c : cases) {
        HostMap host(1, 0, 1);
        host.psigned = c.psigned;
        host.prescale = c.prescale;
        host.prescalemin = c.low;
        host.prescalemax = c.high;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        // 0x42 matches no expected result in the table, so the dry-run check proves the cell was
        // not written and the real call proves it was.
        host.SetCell(0, 0x42);
        EXPECT_EQ(map.SetCellRawClipped(0, c.raw, false), c.notClipped) << c.name;
        EXPECT_EQ(host.Cell(0), 0x42u) << c.name;
        EXPECT_EQ(map.SetCellRawClipped(0, c.raw, true), c.notClipped) << c.name;
        EXPECT_EQ(host.Cell(0), c.stored) << c.name;
    }
}

// With the prescale pointer gone the call returns false and writes nothing, so the cell keeps the
// 0 it started with.
TEST(SetCellRawClipped, FailsWithoutPrescaleOrWidth) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    map.prescale = nullptr;
    EXPECT_FALSE(map.SetCellRawClipped(0, 7, true));
    EXPECT_EQ(host.Cell(0), 0u);
}

// The pre-scaled case is also signed, yet its limits are the pre-scale limits 1000 and 2000. The
// sign is expected to play no part once pre-scaling is on.
TEST(SetCellToLimits, WritesTheTopAndBottomOfTheCell) {
    const struct {
        const char* name;
        uint16_t width;
        int32_t psigned;
        int32_t prescale;
        RawValue maximum;
        RawValue minimum;
    } cases[] = {
        {"signed byte", 1, 1, 0, 0x7F, 0x80},
        {"unsigned word", 2, 0, 0, 0xFFFF, 0x0000},
        {"signed word", 2, 1, 0, 0x7FFF, 0x8000},
        {"pre-scaled", 2, 1, 1, 2000, 1000},
    };
    for (const auto& c : cases) {
        HostMap host(2, 0, c.width);
        host.psigned = c.psigned;
        host.prescale = c.prescale;
        host.prescalemin = 1000;
        host.prescalemax = 2000;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        // Dry run: the call still reports true, but cell 1 keeps its initial 0.
        EXPECT_TRUE(map.SetCellToMaximum(1, false));
        EXPECT_EQ(host.Cell(1), 0u) << c.name;
        EXPECT_TRUE(map.SetCellToMaximum(1, true));
        EXPECT_EQ(host.Cell(1), c.maximum) << c.name;
        EXPECT_TRUE(map.SetCellToMinimum(1, true));
        EXPECT_EQ(host.Cell(1), c.minimum) << c.name;
        // Cell 0 stays zero, so neither limit write reaches past cell 1.
        EXPECT_EQ(host.Cell(0), 0u) << c.name;
    }
}

// Clearing the map's psigned pointer overrides host.psigned = 1, so the maximum is the unsigned
// 0xFF rather than 0x7F.
TEST(SetCellToLimits, WithoutSignInformationTheCellIsUnsigned) {
    HostMap host(1, 0, 1);
    host.psigned = 1;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    map.psigned = nullptr;
    EXPECT_TRUE(map.SetCellToMaximum(0, true));
    EXPECT_EQ(host.Cell(0), 0xFFu);
    // Without datamap, SetCellToMinimum still returns true but has nowhere to write, so the cell
    // keeps 0xFF.
    map.datamap = nullptr;
    EXPECT_TRUE(map.SetCellToMinimum(0, true));
    EXPECT_EQ(host.Cell(0), 0xFFu);
}

// The step is the raw span times percent / 100, truncated toward zero. A word gives 65535 * 0.01 =
// 655.35, so 655. The pre-scale span 1000..1100 is 100, so 1%. gives 1. The inverted limits give a
// span of -100, so 10% gives -10. For -10% of a byte, -25.5 truncates to -25.
TEST(PercentToRawStep, IsTheTruncatedShareOfTheRawSpan) {
    const struct {
        const char* name;
        uint16_t width;
        int32_t prescale;
        uint32_t low;
        uint32_t high;
        float percent;
        int64_t delta;
    } cases[] = {
        {"byte 1%", 1, 0, 0, 0, 1.0f, 2},    // 255 * 0.01 = 2.55
        {"byte 10%", 1, 0, 0, 0, 10.0f, 25}, // 25.5
        {"word 1%", 2, 0, 0, 0, 1.0f, 655},
        {"pre-scaled 1%", 2, 1, 1000, 1100, 1.0f, 1},
        {"pre-scaled inverted", 2, 1, 1100, 1000, 10.0f, -10},
        {"negative", 1, 0, 0, 0, -10.0f, -25},
        // A product beyond the 64-bit range is held at its limit.
        {"huge", 4, 0, 0, 0, 1e30f, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, c.width);
        host.prescale = c.prescale;
        host.prescalemin = c.low;
        host.prescalemax = c.high;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        // Preset to 99 so the test sees the output actually overwritten.
        int64_t delta = 99;
        ASSERT_TRUE(map.PercentToRawStep(c.percent, delta)) << c.name;
        EXPECT_EQ(delta, c.delta) << c.name;
    }
}

// Both failures are expected to zero the output rather than leave the 99: a NaN percent, and a
// missing scalemin pointer.
TEST(PercentToRawStep, FailsWithoutItsPointersOrForANaN) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    int64_t delta = 99;
    EXPECT_FALSE(map.PercentToRawStep(std::nanf(""), delta));
    EXPECT_EQ(delta, 0);
    map.scalemin = nullptr;
    delta = 99;
    EXPECT_FALSE(map.PercentToRawStep(1.0f, delta));
    EXPECT_EQ(delta, 0);
}

// A two-byte cell holds 65535 counts over 6553.5 units, which is 10 counts per unit. With
// precision 1, digit d is expected to step 10^(d - 1) units: digit 0 is 0.1 unit, or 1 count, and
// digit 2 is 100 counts. Digit -3 is expected to give 1 as well.
TEST(DecimalStepToRaw, MovesTheValueByAPowerOfTen) {
    HostMap host(1, 0, 2);
    host.precision = 1;
    host.scalemin = 0.0f;
    host.scalemax = 6553.5f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const struct {
        int32_t digit;
        int64_t delta;
    } cases[] = {{0, 1}, {1, 10}, {2, 100}, {-3, 1}};
    for (const auto& c : cases) {
        int64_t delta = 0;
        ASSERT_TRUE(map.DecimalStepToRaw(c.digit, delta)) << c.digit;
        EXPECT_EQ(delta, c.delta) << c.digit;
    }
    // An inverted scale gives the same positive step.
    host.scalemin = 6553.5f;
    host.scalemax = 0.0f;
    int64_t delta = 0;
    ASSERT_TRUE(map.DecimalStepToRaw(1, delta));
    EXPECT_EQ(delta, 10);
}

TEST(DecimalStepToRaw, UsesThePreScaleSpan) {
    HostMap host(1, 0, 2);
    // Precision 0 makes digit 0 a step of one whole unit of the scale.
    host.precision = 0;
    host.prescale = 1;
    host.prescalemin = 1000;
    host.prescalemax = 2000;
    host.scalemax = 10.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    int64_t delta = 0;
    ASSERT_TRUE(map.DecimalStepToRaw(0, delta));
    EXPECT_EQ(delta, 100); // 1000 counts over 10 units
}

// The step underflows to 0 or overflows to infinity: no step, and no long loop for an
// extreme digit or precision.
TEST(DecimalStepToRaw, FailsForUnusableSteps) {
    // The expected failures here are a step of 10^-60 or 10^-65535, which underflows float to 0,
    // and a digit of INT32_MAX, which overflows to infinity. A zero-width scale, a NaN limit and
    // infinity minus infinity all leave no usable span. Each must return false and set the output
    // to 0.
    const struct {
        const char* name;
        uint16_t precision;
        int32_t digit;
        float scalemin;
        float scalemax;
    } cases[] = {
        {"precision underflows", 60, 0, 0.0f, 100.0f},
        {"huge precision", 65535, 0, 0.0f, 100.0f},
        {"digit overflows", 0, std::numeric_limits<int32_t>::max(), 0.0f, 100.0f},
        {"zero-width scale", 1, 0, 5.0f, 5.0f},
        {"NaN scale", 1, 0, std::nanf(""), 100.0f},
        {"scale between equal infinities", 1, 0, std::numeric_limits<float>::infinity(),
         std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, 2);
        host.precision = c.precision;
        host.scalemin = c.scalemin;
        host.scalemax = c.scalemax;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        int64_t delta = 99;
        EXPECT_FALSE(map.DecimalStepToRaw(c.digit, delta)) << c.name;
        EXPECT_EQ(delta, 0) << c.name;
    }
}

// A step so small, or a scale so wide, that the count of steps over the scale overflows to
// infinity is still a step: it moves the raw value by nothing.
TEST(DecimalStepToRaw, InfiniteStepCountGivesAZeroStep) {
    // The count of steps over the scale becomes infinite in both cases. For a tiny step, 100 /
    // 1e-40 overflows float; for an infinite scale, the span itself is infinite. The call must
    // still succeed, with a step of 0.
    const struct {
        const char* name;
        uint16_t precision;
        float scalemin;
        float scalemax;
    } cases[] = {
        {"tiny step", 40, 0.0f, 100.0f}, // 1e-40 is a denormal, not 0
        {"infinite scale", 1, 0.0f, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, 2);
        host.precision = c.precision;
        host.scalemin = c.scalemin;
        host.scalemax = c.scalemax;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        int64_t delta = 99;
        EXPECT_TRUE(map.DecimalStepToRaw(0, delta)) << c.name;
        EXPECT_EQ(delta, 0) << c.name;
    }
}

} // namespace
} // namespace zrk
