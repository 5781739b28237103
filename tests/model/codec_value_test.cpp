// Engineering values: reading, writing with clipping and rounding, and the missing-pointer
// results.
#include "host_map_fixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace zrk {
namespace {

using test::HostMap;

// Infinite and NaN inputs for the cases below: infinities must clip, while NaN must leave both the
// cell and the raw output untouched.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A signed one-byte cell goes through the sign-bit toggle before scaling: 0xFF becomes 0x7F = 127,
// and -128 + 255 * 127 / 255 gives -1.
TEST(GetCellValue, SignedByteMinusOneReadsAsMinusOne) {
    HostMap host(1, 0, 1);
    host.psigned = 1;
    host.scalemin = -128.0f;
    host.scalemax = 127.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 0xFF);
    RawValue fullRange = 0xFF;
    ASSERT_TRUE(map.ToggleSignBit(fullRange));
    EXPECT_EQ(fullRange, 0x7Fu);
    float value = 0.0f;
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_EQ(value, -1.0f);
}

// Default scale is 0..100 on one byte. 0x80 is 128, so the fraction 128 / 255 is first rounded to
// float and then multiplied by 100, giving 50.196083f. The expected values are built the same way
// so that an exact comparison holds.
TEST(GetCellValue, RoundsToSinglePrecisionAtEachStep) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 0x80);
    float value = 0.0f;
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_EQ(value, 50.196083f);
    // Inverted scale: the same fraction measured down from scalemin.
    host.scalemin = 100.0f;
    host.scalemax = 0.0f;
    // No second Describe is needed: the record holds pointers to host.scalemin and host.scalemax,
    // so the new limits apply at this read.
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_EQ(value, float(100.0 - 100.0 * double(float(128.0 / 255.0))));
}

// For a one-byte cell, raw 255 is the top of the scale. Raw 256, and RawValue(-1), which wraps to
// the largest count, give fractions above one and fail. A record without scalemax also fails.
TEST(RawToValue, RejectsFractionsOutsideZeroToOne) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    float value = 0.0f;
    EXPECT_TRUE(map.RawToValue(255, value));
    EXPECT_EQ(value, 100.0f);
    EXPECT_FALSE(map.RawToValue(256, value));
    EXPECT_FALSE(map.RawToValue(RawValue(-1), value));
    map.scalemax = nullptr;
    EXPECT_FALSE(map.RawToValue(0, value));
}

// Removing any one of these seven pointers makes the read fail. Each case gets a fresh host and
// table, so only one pointer is missing at a time.
TEST(GetCellValue, FailsForEachMissingPointer) {
    const struct {
        const char* name;
        void (*drop)(CZRKData_Parameter&);
    } cases[] = {
        {"datamap", [](CZRKData_Parameter& m) { m.datamap = nullptr; }},
        {"bytespercell", [](CZRKData_Parameter& m) { m.bytespercell = nullptr; }},
        {"psigned", [](CZRKData_Parameter& m) { m.psigned = nullptr; }},
        {"prescale", [](CZRKData_Parameter& m) { m.prescale = nullptr; }},
        {"prescalemin", [](CZRKData_Parameter& m) { m.prescalemin = nullptr; }},
        {"scalemin", [](CZRKData_Parameter& m) { m.scalemin = nullptr; }},
        {"scalemax", [](CZRKData_Parameter& m) { m.scalemax = nullptr; }},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, 1);
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        c.drop(map);
        float value = 0.0f;
        EXPECT_FALSE(map.GetCellValue(0, value)) << c.name;
    }
}

// One write: the scale limits, the value written, the raw count expected in the cell, and the
// expected result, which is false only when the value had to be clipped.
struct WriteCase {
    const char* name;
    float scalemin;
    float scalemax;
    float value;
    RawValue stored;
    bool notClipped;
};

class SetCellValueByte : public testing::TestWithParam<WriteCase> {};

// Unsigned one-byte cell.
TEST_P(SetCellValueByte, ClipsRoundsHalfUpAndWrites) {
    const WriteCase& c = GetParam();
    // Three cells with the write aimed at the middle one. Cells 0 and 2 must still read zero
    // afterwards, showing the one-byte store spills into neither neighbour.
    HostMap host(3, 0, 1);
    host.scalemin = c.scalemin;
    host.scalemax = c.scalemax;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    // A known value in the target cell reveals whether the dry run below wrote anything.
    host.SetCell(1, 0x5A);

    EXPECT_EQ(map.SetCellValue(1, c.value, /*write*/ false), c.notClipped);
    EXPECT_EQ(host.Cell(1), 0x5Au) << "a dry run writes nothing";
    RawValue raw = 0;
    // ValueToRaw must give the same count and the same clip result as SetCellValue, without
    // touching the cell.
    EXPECT_EQ(map.ValueToRaw(c.value, raw), c.notClipped);
    EXPECT_EQ(raw, c.stored);

    EXPECT_EQ(map.SetCellValue(1, c.value, /*write*/ true), c.notClipped);
    EXPECT_EQ(host.Cell(1), c.stored);
    EXPECT_EQ(host.Cell(0), 0u);
    EXPECT_EQ(host.Cell(2), 0u);
}

// Worked counts for the 0..100 scale: 50 gives 0.5 * 255 = 127.5, rounded up to 128. On the
// inverted 100..0 scale, 25 is the fraction 0.75, giving 191.25, stored as 191. Also on that
// scale, 101 lies past the high end, so it clips to 0. The exact limits 0 and 100 store 0x00 and
// 0xFF yet report no clipping.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCellValueByte,
    testing::Values(WriteCase{"HalfRoundsUp", 0, 100, 50.0f, 0x80, true},
                    WriteCase{"AboveClipsToTop", 0, 100, 150.0f, 0xFF, false},
                    WriteCase{"BelowClipsToBottom", 0, 100, -3.0f, 0x00, false},
                    WriteCase{"TopIsNotClipped", 0, 100, 100.0f, 0xFF, true},
                    WriteCase{"BottomIsNotClipped", 0, 100, 0.0f, 0x00, true},
                    WriteCase{"InvertedScale", 100, 0, 25.0f, 191, true},
                    WriteCase{"InvertedClipsAtHigh", 100, 0, 101.0f, 0x00, false},
                    WriteCase{"PlusInfinityClipsToTop", 0, 100, kInf, 0xFF, false},
                    WriteCase{"MinusInfinityClipsToBottom", 0, 100, -kInf, 0x00, false},
                    WriteCase{"LargestFloatClips", 0, 100, FLT_MAX, 0xFF, false}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Each value is shifted into 0..255 and then has its top bit flipped: -1 gives 127 and then 0xFF,
// 0 gives 128 and then 0x00, and -128 gives 0 and then 0x80.
TEST(SetCellValue, SignedByteStoresTwosComplement) {
    HostMap host(1, 0, 1);
    host.psigned = 1;
    host.scalemin = -128.0f;
    host.scalemax = 127.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const struct {
        float value;
        RawValue stored;
    } cases[] = {{-1.0f, 0xFF}, {-128.0f, 0x80}, {0.0f, 0x00}, {127.0f, 0x7F}};
    for (const auto& c : cases) {
        EXPECT_TRUE(map.SetCellValue(0, c.value, true));
        EXPECT_EQ(host.Cell(0), c.stored) << c.value;
        float back = 0.0f;
        ASSERT_TRUE(map.GetCellValue(0, back));
        EXPECT_NEAR(back, c.value, 1e-4f); // 0 is not a step of a 255-step scale
    }
}

// With prescale on, the scale fraction is laid over prescalemin..prescalemax on a two-byte cell.
// 33.333 gives 1000 + 333.33, stored as 1333. 0.05 gives 1000.5, which rounds half up to 1001.
TEST(SetCellValue, PreScaledWritesInsideTheRawRange) {
    HostMap host(1, 0, 2);
    host.prescale = 1;
    host.prescalemin = 1000;
    host.prescalemax = 2000;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const struct {
        float value;
        RawValue stored;
    } cases[] = {{0.0f, 1000}, {50.0f, 1500}, {100.0f, 2000}, {33.333f, 1333}, {0.05f, 1001}};
    for (const auto& c : cases) {
        EXPECT_TRUE(map.SetCellValue(0, c.value, true));
        EXPECT_EQ(host.Cell(0), c.stored) << c.value;
    }
}

// float(2^32 - 1) is 2^32: written as it stands, the top of a four-byte scale would store 0.
// The count is held at the top of the cell instead. Eight-byte cells reach 2^64, beyond the
// integer range altogether.
TEST(SetCellValue, TopOfAWideScaleStoresTheTopCount) {
    for (uint16_t width : {uint16_t(4), uint16_t(8)}) {
        HostMap host(1, 0, width);
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        // For both widths, 100 must fill the cell, and 50 must give half the count rounded up: on
        // four bytes, (2^32 - 1) / 2 = 2147483647.5 becomes 0x80000000.
        const RawValue top = width == 8 ? ~RawValue(0) : 0xFFFFFFFFu;
        EXPECT_TRUE(map.SetCellValue(0, 100.0f, true));
        EXPECT_EQ(host.Cell(0), top) << width;
        EXPECT_TRUE(map.SetCellValue(0, 50.0f, true));
        EXPECT_EQ(host.Cell(0), width == 4 ? RawValue(0x80000000u) : RawValue(1) << 63);
    }
}

// NaN is reported as out of range, yet it neither writes the cell nor overwrites the raw output
// argument.
TEST(SetCellValue, NaNWritesNothingAndReportsOutOfRange) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 0x42);
    EXPECT_FALSE(map.SetCellValue(0, kNaN, true));
    EXPECT_EQ(host.Cell(0), 0x42u);
    RawValue raw = 0x99;
    EXPECT_FALSE(map.ValueToRaw(kNaN, raw));
    EXPECT_EQ(raw, 0x99u);
}

// No usable scale: nothing is written and the result is true (not clipped).
TEST(SetCellValue, WithoutAUsableScaleWritesNothing) {
    const struct {
        const char* name;
        void (*spoil)(HostMap&, CZRKData_Parameter&);
    } cases[] = {
        {"scalemin", [](HostMap&, CZRKData_Parameter& m) { m.scalemin = nullptr; }},
        {"scalemax", [](HostMap&, CZRKData_Parameter& m) { m.scalemax = nullptr; }},
        {"scalepoints", [](HostMap&, CZRKData_Parameter& m) { m.scalepoints = nullptr; }},
        {"prescale", [](HostMap&, CZRKData_Parameter& m) { m.prescale = nullptr; }},
        {"psigned", [](HostMap&, CZRKData_Parameter& m) { m.psigned = nullptr; }},
        {"bytespercell", [](HostMap&, CZRKData_Parameter& m) { m.bytespercell = nullptr; }},
        {"datamap", [](HostMap&, CZRKData_Parameter& m) { m.datamap = nullptr; }},
        {"equal limits", [](HostMap& h, CZRKData_Parameter&) { h.scalemax = h.scalemin; }},
        {"NaN limit", [](HostMap& h, CZRKData_Parameter&) { h.scalemin = kNaN; }},
        {"infinite limit", [](HostMap& h, CZRKData_Parameter&) { h.scalemax = kInf; }},
        {"index at ncells", [](HostMap& h, CZRKData_Parameter&) { h.ncells = 0; }},
    };
    // The cases cover missing pointers, degenerate limits (equal, NaN or infinite) and an index
    // equal to ncells. Each runs on a fresh host holding 0x42, which must survive.
    for (const auto& c : cases) {
        HostMap host(1, 0, 1);
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        host.SetCell(0, 0x42);
        c.spoil(host, map);
        EXPECT_TRUE(map.SetCellValue(0, 75.0f, true)) << c.name;
        EXPECT_EQ(host.Cell(0), 0x42u) << c.name;
    }
}

// Without prescalemin/prescalemax the full n-bit range is used even when prescale is on.
TEST(SetCellValue, PreScaleWithoutLimitsUsesTheFullRange) {
    HostMap host(1, 0, 1);
    host.prescale = 1;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    // Only prescalemin is removed; prescalemax still points at zero. The write uses 0..255, where
    // 50 gives 127.5 and rounds up to 0x80.
    map.prescalemin = nullptr;
    EXPECT_TRUE(map.SetCellValue(0, 50.0f, true));
    EXPECT_EQ(host.Cell(0), 0x80u);
}

} // namespace
} // namespace zrk
