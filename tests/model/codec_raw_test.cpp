// Raw cell access, sign toggling and pre-scaling.
#include "host_map_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zrk {
namespace {

using test::HostMap;

TEST(RawAccess, TwoByteCellIsMostSignificantByteFirst) {
    HostMap host(4, 0, 2);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    auto* bytes = reinterpret_cast<uint8_t*>(host.datamap());
    bytes[2] = 0x12;
    bytes[3] = 0x34;
    RawValue raw = 0;
    ASSERT_TRUE(map.ReadRawCell(1, raw));
    EXPECT_EQ(raw, 0x1234u);

    // Bits above the cell are dropped; the neighbours stay as they were.
    ASSERT_TRUE(map.WriteRawCell(1, 0x1ABCD));
    EXPECT_EQ(bytes[2], 0xAB);
    EXPECT_EQ(bytes[3], 0xCD);
    EXPECT_EQ(host.Cell(0), 0u);
    EXPECT_EQ(host.Cell(2), 0u);
}

// Every width from 1 to 8 bytes: the written value lands byte by byte, most significant first,
// reads back unchanged, and leaves the neighbouring cells alone.
TEST(RawAccess, WidthsOneToEightRoundTrip) {
    const RawValue pattern = 0x8877665544332211u;
    for (uint16_t width = 1; width <= 8; ++width) {
        HostMap host(3, 0, width);
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        const RawValue cellMask = width == 8 ? ~RawValue(0) : (RawValue(1) << (8 * width)) - 1;
        ASSERT_TRUE(map.WriteRawCell(1, pattern)) << width;
        for (int i = 0; i < width; ++i)
            EXPECT_EQ(host.CellBytes()[width + i], uint8_t(pattern >> (8 * (width - 1 - i))))
                << "width " << width << " byte " << i;
        RawValue raw = 0;
        ASSERT_TRUE(map.ReadRawCell(1, raw));
        EXPECT_EQ(raw, pattern & cellMask) << width;
        EXPECT_EQ(host.Cell(0), 0u);
        EXPECT_EQ(host.Cell(2), 0u);
    }
}

TEST(RawAccess, ShadowCellsUseTheFlagWords) {
    HostMap host(4, 0, 2);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    ASSERT_TRUE(map.WriteShadowCell(3, CellFlag::Tagged | CellFlag::HostMark80));
    EXPECT_EQ(host.Flags(3), 0x81u);
    EXPECT_EQ(host.Cell(3), 0u);
    RawValue flags = 0;
    ASSERT_TRUE(map.ReadShadowCell(3, flags));
    EXPECT_EQ(flags, 0x81u);
}

// A missing pointer, a cell width outside 1..8 and a cell at or beyond ncells all refuse the
// access and leave host memory alone.
TEST(RawAccess, RefusesWhatTheHostDidNotDescribe) {
    struct Case {
        const char* name;
        void (*spoil)(HostMap&, CZRKData_Parameter&);
    };
    const Case cases[] = {
        {"no datamap",
         [](HostMap&, CZRKData_Parameter& m) {
             m.datamap = nullptr;
             m.shadowmap = nullptr;
         }},
        {"no bytespercell", [](HostMap&, CZRKData_Parameter& m) { m.bytespercell = nullptr; }},
        {"zero width", [](HostMap& h, CZRKData_Parameter&) { h.bytespercell = 0; }},
        {"nine bytes", [](HostMap& h, CZRKData_Parameter&) { h.bytespercell = 9; }},
        {"index at ncells", [](HostMap& h, CZRKData_Parameter&) { h.ncells = 3; }},
        {"negative ncells", [](HostMap& h, CZRKData_Parameter&) { h.ncells = -1; }},
    };
    for (const auto& c : cases) {
        HostMap host(4, 0, 2);
        host.SetCell(3, 0x5555);
        host.SetFlags(3, 0x0101);
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        c.spoil(host, map);
        RawValue raw = 7;
        EXPECT_FALSE(map.ReadRawCell(3, raw)) << c.name;
        EXPECT_FALSE(map.WriteRawCell(3, 0x1234)) << c.name;
        EXPECT_FALSE(map.ReadShadowCell(3, raw)) << c.name;
        EXPECT_FALSE(map.WriteShadowCell(3, 0)) << c.name;
        EXPECT_EQ(raw, 7u) << c.name;
        host.bytespercell = 2;
        EXPECT_EQ(host.Cell(3), 0x5555u) << c.name;
        EXPECT_EQ(host.Flags(3), 0x0101u) << c.name;
    }
}

TEST(RawAccess, IndexBelowNcellsIsAllowed) {
    HostMap host(4, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.ncells = 3;
    EXPECT_TRUE(map.WriteRawCell(2, 9));
    map.ncells = nullptr; // without ncells the geometry is trusted
    EXPECT_TRUE(map.WriteRawCell(3, 9));
    EXPECT_EQ(host.Cell(3), 9u);
}

struct SignCase {
    uint16_t width;
    int32_t psigned;
    RawValue in;
    RawValue out;
};

TEST(ToggleSignBit, ConvertsBetweenStoredAndFullRangeForms) {
    const SignCase cases[] = {
        {1, 1, 0xFF, 0x7F}, // -1 -> just below the middle
        {1, 1, 0x80, 0x00}, // -128 -> bottom
        {1, 1, 0x00, 0x80}, // 0 -> middle
        {1, 1, 0x7F, 0xFF}, // 127 -> top
        {2, 1, 0x8001, 0x0001},
        {8, 1, 0x8000000000000000u, 0},
        {8, 1, 0x7FFFFFFFFFFFFFFFu, ~RawValue(0)},
        {1, 0, 0xFF, 0xFF}, // unsigned: unchanged
        // Bits above the cell go when the sign bit is set (AND with h - 1) and stay otherwise.
        {1, 1, 0x1FF, 0x7F},
        {1, 1, 0x100, 0x180},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, c.width);
        host.psigned = c.psigned;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        RawValue raw = c.in;
        ASSERT_TRUE(map.ToggleSignBit(raw));
        EXPECT_EQ(raw, c.out) << std::hex << c.in << " width " << c.width;
    }
}

TEST(ToggleSignBit, FailsWithoutSignOrWidthAndLeavesTheValue) {
    HostMap host(1, 0, 1);
    host.psigned = 1;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    map.psigned = nullptr;
    RawValue raw = 0xFF;
    EXPECT_FALSE(map.ToggleSignBit(raw));
    EXPECT_EQ(raw, 0xFFu);
    map.psigned = &host.psigned;
    map.bytespercell = nullptr;
    EXPECT_FALSE(map.ToggleSignBit(raw));
    EXPECT_EQ(raw, 0xFFu);
}

class PreScale : public testing::Test {
protected:
    PreScale() {
        host.prescale = 1;
        host.prescalemin = 1000;
        host.prescalemax = 2000;
    }
    CZRKData_Parameter& Map() { return host.Describe(table); }
    HostMap host{4, 0, 2};
    ParameterTable table;
};

TEST_F(PreScale, MapsTheRangeOntoTheFullRange) {
    CZRKData_Parameter& map = Map();
    struct {
        RawValue in;
        RawValue out;
    } const cases[] = {
        {1000, 0},
        {1500, 32767}, // 0.5 * 65535 truncated
        {2000, 65535},
        {999, RawValue(-65)}, // below the range: negative
        // Only the low 32 bits of a value count for cells of up to four bytes.
        {0x1000005DCu, 32767},
    };
    for (const auto& c : cases) {
        RawValue raw = c.in;
        ASSERT_TRUE(map.ApplyPreScale(raw));
        EXPECT_EQ(raw, c.out) << c.in;
    }
}

TEST_F(PreScale, CellOutsideTheRangeHasNoValue) {
    CZRKData_Parameter& map = Map();
    host.SetCell(0, 1500);
    host.SetCell(1, 999);
    host.SetCell(2, 2001);
    float value = -1.0f;
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_FLOAT_EQ(value, 32767.0f / 65535.0f * 100.0f);
    EXPECT_FALSE(map.GetCellValue(1, value));
    EXPECT_FALSE(map.GetCellValue(2, value));
}

TEST_F(PreScale, OffLeavesTheValueAndMissingLimitsFail) {
    host.prescale = 0;
    CZRKData_Parameter& map = Map();
    RawValue raw = 0x1234;
    ASSERT_TRUE(map.ApplyPreScale(raw));
    EXPECT_EQ(raw, 0x1234u);
    map.prescalemax = nullptr;
    EXPECT_FALSE(map.ApplyPreScale(raw));
    map.prescalemax = &host.prescalemax;
    map.prescale = nullptr;
    EXPECT_FALSE(map.ApplyPreScale(raw));
    float value = 0.0f;
    EXPECT_FALSE(map.GetCellValue(0, value));
}

// A range of zero width (also one that single-precision rounding of the bottom limit makes
// zero: 16777217 rounds to 16777216) converts no value, without a division by zero.
TEST_F(PreScale, ZeroWidthRangeHasNoValue) {
    for (auto [bottom, top] : {std::pair<uint32_t, uint32_t>{1500, 1500}, {16777217, 16777216}}) {
        HostMap wide(2, 0, 4);
        wide.prescale = 1;
        wide.prescalemin = bottom;
        wide.prescalemax = top;
        ParameterTable wideTable;
        CZRKData_Parameter& map = wide.Describe(wideTable);
        wide.SetCell(0, bottom);
        RawValue raw = bottom;
        EXPECT_TRUE(map.ApplyPreScale(raw));
        float value = 0.0f;
        EXPECT_FALSE(map.GetCellValue(0, value)) << bottom;
    }
}

// For a signed cell the sign step would fold an out-of-range pre-scaled result back into
// range (0x1FE AND 0x7F); the raw value still lies outside the pre-scaled range and has no
// value.
TEST(PreScaleSigned, OutOfRangeRawStaysUnconvertible) {
    HostMap host(2, 0, 1);
    host.psigned = 1;
    host.prescale = 1;
    host.prescalemin = 0;
    host.prescalemax = 100;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 200);
    host.SetCell(1, 50);
    float value = 0.0f;
    EXPECT_FALSE(map.GetCellValue(0, value));
    EXPECT_TRUE(map.GetCellValue(1, value));
}

// Cells wider than four bytes keep the bits above 32 when pre-scaled, so such a value lies
// outside the 32-bit range instead of aliasing a value inside it.
TEST(PreScaleWide, BitsAboveThirtyTwoPutAWideCellOutsideTheRange) {
    HostMap host(2, 0, 8);
    host.prescale = 1;
    host.prescalemin = 1000;
    host.prescalemax = 2000;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.SetCell(0, 0x1000005DCu);
    host.SetCell(1, 1000);
    float value = 0.0f;
    EXPECT_FALSE(map.GetCellValue(0, value));
    ASSERT_TRUE(map.GetCellValue(1, value));
    EXPECT_EQ(value, 0.0f);
}

} // namespace
} // namespace zrk
