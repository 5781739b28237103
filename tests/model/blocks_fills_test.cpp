// Rectangles of raw values and flag words, blending, linear fills and interpolation.
#include "host_map_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zrk {
namespace {

using test::HostMap;

// A 4 x 3 two-byte map (nx 4, ny 3) whose cell (x, y) holds 0x100 * x + y and flag 0x10 * y.
class Blocks : public testing::Test {
protected:
    Blocks() {
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 3; ++y) {
                host.SetCell(host.Index(x, y), 0x100 * x + y);
                host.SetFlags(host.Index(x, y), 0x10 * y);
            }
    }
    HostMap host{4, 3, 2};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

TEST_F(Blocks, ReadIsXMajorWithYFastest) {
    std::vector<RawValue> block(4, 99);
    ASSERT_TRUE(map.ReadRawBlock(1, 1, 2, 2, block));
    EXPECT_EQ(block, (std::vector<RawValue>{0x101, 0x102, 0x201, 0x202}));
    ASSERT_TRUE(map.ReadShadowBlock(1, 1, 2, 2, block));
    EXPECT_EQ(block, (std::vector<RawValue>{0x10, 0x20, 0x10, 0x20}));
}

TEST_F(Blocks, WriteTouchesOnlyTheRectangle) {
    const std::vector<RawValue> block = {0xA1, 0xA2, 0xB1, 0xB2};
    ASSERT_TRUE(map.WriteRawBlock(2, 0, 3, 1, block));
    for (uint32_t x = 0; x < 4; ++x)
        for (uint32_t y = 0; y < 3; ++y) {
            RawValue expected = 0x100 * x + y;
            if (x >= 2 && y <= 1)
                expected = (x == 2 ? 0xA1 : 0xB1) + y;
            EXPECT_EQ(host.Cell(host.Index(x, y)), expected) << x << "," << y;
        }
    ASSERT_TRUE(map.WriteShadowBlock(0, 2, 0, 2, std::vector<RawValue>{0x07}));
    EXPECT_EQ(host.Flags(host.Index(0, 2)), 0x07u);
    EXPECT_EQ(host.Flags(host.Index(0, 1)), 0x10u);
}

TEST_F(Blocks, FlaggedWriteAddsTheBreakPointBitAndKeepsTheOthers) {
    host.SetFlags(host.Index(1, 0), CellFlag::Tagged);
    ASSERT_TRUE(map.WriteRawBlockFlagged(1, 0, 1, 1, std::vector<RawValue>{7, 8}));
    EXPECT_EQ(host.Cell(host.Index(1, 0)), 7u);
    EXPECT_EQ(host.Cell(host.Index(1, 1)), 8u);
    EXPECT_EQ(host.Flags(host.Index(1, 0)), 0x11u);
    EXPECT_EQ(host.Flags(host.Index(1, 1)), 0x10u);
    EXPECT_EQ(host.Flags(host.Index(1, 2)), 0x20u);
}

TEST_F(Blocks, EmptyRectanglesDoNothing) {
    std::vector<RawValue> block(1, 99);
    EXPECT_TRUE(map.ReadRawBlock(2, 0, 1, 0, block)); // x0 > x1
    EXPECT_TRUE(map.ReadRawBlock(0, 2, 1, 1, block)); // y0 > y1
    EXPECT_EQ(block[0], 99u);
    EXPECT_TRUE(map.WriteRawBlock(0, 2, 3, 1, std::span<const RawValue>()));
    EXPECT_EQ(host.Cell(host.Index(3, 2)), 0x302u);
}

TEST_F(Blocks, RefusesAShortBufferOrAMissingGeometry) {
    std::vector<RawValue> block(3, 0xEE);
    EXPECT_FALSE(map.WriteRawBlock(0, 0, 1, 1, block));
    EXPECT_FALSE(map.ReadRawBlock(0, 0, 1, 1, block));
    EXPECT_EQ(host.Cell(host.Index(1, 1)), 0x101u);
    EXPECT_EQ(block[0], 0xEEu);
    map.axisscalepoints[0] = nullptr; // no row count: no stride
    EXPECT_FALSE(map.ReadRawBlock(0, 0, 0, 0, block));
    map.ndimensions = nullptr;
    EXPECT_FALSE(map.ReadRawBlock(0, 0, 0, 0, block));
}

// Cells at or beyond ncells (here: the last column) read as 0 and are not written.
TEST_F(Blocks, CellsBeyondNcellsAreSkipped) {
    host.ncells = 10; // cells 10 and 11 are (3, 1) and (3, 2)
    std::vector<RawValue> block(6, 99);
    ASSERT_TRUE(map.ReadRawBlock(3, 0, 4, 2, block));
    EXPECT_EQ(block, (std::vector<RawValue>{0x300, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(map.WriteRawBlock(3, 0, 3, 2, std::vector<RawValue>{1, 2, 3}));
    host.ncells = 12;
    EXPECT_EQ(host.Cell(host.Index(3, 0)), 1u);
    EXPECT_EQ(host.Cell(host.Index(3, 1)), 0x301u);
    EXPECT_EQ(host.Cell(host.Index(3, 2)), 0x302u);
}

// Host memory holds 6 columns of 3 rows; the map described over it has nx 4 and no ncells, so
// columns 4 and 5 (cells 12 to 17) lie outside the map and guard it.
class GuardedMap : public testing::Test {
protected:
    GuardedMap() {
        host.scalemax = 65535.0f; // a raw count is its own value
        for (CellIndex i = 0; i < 18; ++i)
            host.SetCell(i, 0x1000 + i);
        map.ncells = nullptr;
        host.axisPoints[1] = 4;
    }
    void ExpectGuardsKept() const {
        for (CellIndex i = 12; i < 18; ++i) {
            EXPECT_EQ(host.Cell(i), 0x1000 + i) << i;
            EXPECT_EQ(host.Flags(i), 0u) << i;
        }
    }
    HostMap host{6, 3, 2};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

// Cells beyond the map's columns or rows read as 0 and are not written: a row beyond ny would
// otherwise land in the next column, a column beyond nx outside the map.
TEST_F(GuardedMap, BlocksTouchOnlyTheMapsCells) {
    std::vector<RawValue> block(6, 99);
    ASSERT_TRUE(map.ReadRawBlock(3, 1, 4, 3, block));
    EXPECT_EQ(block, (std::vector<RawValue>{0x100A, 0x100B, 0, 0, 0, 0}));
    ASSERT_TRUE(map.WriteRawBlock(3, 1, 4, 3, std::vector<RawValue>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(map.WriteShadowBlock(3, 1, 4, 3, std::vector<RawValue>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(map.WriteRawBlockFlagged(0, 2, 0, 3, std::vector<RawValue>{7, 8}));
    EXPECT_EQ(host.Cell(10), 1u);
    EXPECT_EQ(host.Cell(11), 2u);
    EXPECT_EQ(host.Flags(11), 2u);
    EXPECT_EQ(host.Cell(2), 7u);
    EXPECT_EQ(host.Cell(3), 0x1003u) << "row 3 of column 0 is not cell (1, 0)";
    EXPECT_EQ(host.Flags(3), 0u);
    ExpectGuardsKept();
    std::vector<RawValue> outside(4, 99);
    ASSERT_TRUE(map.ReadRawBlock(4, 0, 5, 1, outside));
    EXPECT_EQ(outside, (std::vector<RawValue>{0, 0, 0, 0}));
}

TEST_F(GuardedMap, FillsReachingOutsideTheMapLeaveItAlone) {
    host.SetCell(host.Index(0, 0), 0);
    host.SetCell(host.Index(0, 2), 20);
    // The corners (5, 0) and (5, 2) lie outside: the rows are left alone, the columns inside
    // are filled between their own edge cells.
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, 5, 2));
    EXPECT_EQ(host.Cell(host.Index(0, 1)), 10u);
    EXPECT_EQ(host.Cell(host.Index(1, 0)), 0x1003u);
    ExpectGuardsKept();
    // Row 3 lies outside: no column is filled (column 0 would ramp towards cell (1, 0)).
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, 0, 3));
    EXPECT_EQ(host.Cell(host.Index(0, 1)), 10u);
    EXPECT_EQ(host.Cell(host.Index(1, 0)), 0x1003u);
    ExpectGuardsKept();
}

// A fill to the last 32-bit column of a 5 x 4 map walks the five columns the map has, not 2^32.
TEST(FillsFarOutside, WalkOnlyTheMapsColumns) {
    HostMap host(5, 4, 2);
    host.scalemax = 65535.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    for (uint32_t x = 0; x < 5; ++x) {
        host.SetCell(host.Index(x, 0), 10 * x);
        host.SetCell(host.Index(x, 3), 10 * x + 30);
    }
    const uint32_t far = std::numeric_limits<uint32_t>::max();
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, far, 3));
    for (uint32_t x = 0; x < 5; ++x) {
        EXPECT_EQ(host.Cell(host.Index(x, 1)), 10 * x + 10) << x;
        EXPECT_EQ(host.Cell(host.Index(x, 2)), 10 * x + 20) << x;
    }
    ASSERT_TRUE(map.FillRectangleLinear(far - 1, 0, far, far));
    ASSERT_TRUE(map.FillRectangleLinear(0, far - 1, 4, far));
    EXPECT_EQ(host.Cell(host.Index(4, 1)), 50u);
}

TEST(BlocksOneDimensional, StrideIsOne) {
    HostMap host(6, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    ASSERT_TRUE(map.WriteRawBlock(2, 0, 4, 0, std::vector<RawValue>{1, 2, 3}));
    EXPECT_EQ(host.Cell(1), 0u);
    EXPECT_EQ(host.Cell(2), 1u);
    EXPECT_EQ(host.Cell(4), 3u);
    EXPECT_EQ(host.Cell(5), 0u);
}

// A negative row count from the host gives a map without rows: no cell is touched.
TEST(BlocksNegativeGeometry, NoCellIsTouched) {
    HostMap host(3, 2, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.axisPoints[0] = -2;
    ASSERT_TRUE(map.WriteRawBlock(0, 0, 2, 0, std::vector<RawValue>{7, 8, 9}));
    for (CellIndex i = 0; i < 6; ++i)
        EXPECT_EQ(host.Cell(i), 0u) << i;
    EXPECT_TRUE(map.ClearShadowMap());
    EXPECT_TRUE(map.InterpolateBetweenFlagged());
}

TEST_F(Blocks, ClearShadowMapZeroesEveryFlagWordOnly) {
    ASSERT_TRUE(map.ClearShadowMap());
    for (CellIndex i = 0; i < 12; ++i) {
        EXPECT_EQ(host.Flags(i), 0u) << i;
        EXPECT_EQ(host.Cell(i), 0x100 * (i / 3) + i % 3) << i;
    }
}

TEST_F(Blocks, ClearShadowMapStopsAtNcells) {
    host.ncells = 5;
    ASSERT_TRUE(map.ClearShadowMap());
    host.ncells = 12;
    EXPECT_EQ(host.Flags(4), 0u);
    EXPECT_EQ(host.Flags(5), 0x20u); // (1, 2)
    map.ndimensions = nullptr;
    EXPECT_TRUE(map.ClearShadowMap());
}

TEST(BlendRawBlocks, InterpolatesEngineeringValues) {
    HostMap host(1, 0, 1); // scale 0..100 on 0..255
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const std::vector<RawValue> a = {0, 0, 255, 10};
    const std::vector<RawValue> b = {255, 255, 0, 10};
    std::vector<RawValue> out(4, 99);
    map.BlendRawBlocks(4, a, b, 0.5f, out);
    EXPECT_EQ(out, (std::vector<RawValue>{0x80, 0x80, 0x80, 10}));
    map.BlendRawBlocks(1, a, b, 2.0f, out); // 200 clips to the top of the scale
    EXPECT_EQ(out[0], 0xFFu);
    // count beyond the buffers is cut to the shortest one.
    std::vector<RawValue> shortOut(2, 99);
    map.BlendRawBlocks(100, a, b, 0.25f, shortOut);
    EXPECT_EQ(shortOut, (std::vector<RawValue>{64, 64}));
}

TEST(BlendRawBlocks, KeepsTheFirstValueWhereNoValueExists) {
    HostMap host(1, 0, 2);
    host.prescale = 1;
    host.prescalemin = 1000;
    host.prescalemax = 2000;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const std::vector<RawValue> a = {999, 1000, 1000};
    const std::vector<RawValue> b = {2000, 2001, 2000};
    std::vector<RawValue> out(3, 0);
    map.BlendRawBlocks(3, a, b, 0.5f, out);
    EXPECT_EQ(out, (std::vector<RawValue>{999, 1000, 1500}));
    map.scalepoints = nullptr; // values convert, but none can be written back
    map.BlendRawBlocks(3, a, b, 0.5f, out);
    EXPECT_EQ(out, a);
}

// Two-byte cells on a scale of 0..65535: a raw count is its own engineering value.
class Fills : public testing::Test {
protected:
    explicit Fills(int32_t nx = 8, int32_t ny = 0) : host(nx, ny, 2) { host.scalemax = 65535.0f; }
    RawValue At(uint32_t x, uint32_t y = 0) const { return host.Cell(host.Index(x, y)); }
    void Put(uint32_t x, uint32_t y, RawValue raw) { host.SetCell(host.Index(x, y), raw); }
    HostMap host;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

TEST_F(Fills, InterpolatesBetweenTwoAnchorsOfARow) {
    Put(2, 0, 10);
    Put(6, 0, 30);
    Put(7, 0, 99);
    host.SetFlags(2, CellFlag::Tagged);
    host.SetFlags(6, CellFlag::HostMark80);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    const RawValue expected[] = {0, 0, 10, 15, 20, 25, 30, 99};
    const RawValue flags[] = {0, 0, 0x03, 0x02, 0x02, 0x02, 0x80, 0};
    for (uint32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(At(x), expected[x]) << x;
        EXPECT_EQ(host.Flags(x), flags[x]) << x;
    }
}

TEST_F(Fills, ConsecutiveRunsShareTheirAnchorAndASingleAnchorDoesNothing) {
    Put(0, 0, 0);
    Put(2, 0, 100);
    Put(5, 0, 40);
    for (uint32_t x : {0u, 2u, 5u})
        host.SetFlags(x, 0x40);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    const RawValue expected[] = {0, 50, 100, 80, 60, 40, 0, 0};
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_EQ(At(x), expected[x]) << x;

    HostMap lone(4, 0, 2);
    ParameterTable loneTable;
    CZRKData_Parameter& loneMap = lone.Describe(loneTable);
    lone.SetCell(1, 7);
    lone.SetFlags(1, 1);
    ASSERT_TRUE(loneMap.InterpolateBetweenFlagged());
    EXPECT_EQ(lone.Flags(1), 1u);
    EXPECT_EQ(lone.Flags(2), 0u);
}

// An anchor without a value (outside the pre-scaled range) leaves its runs alone rather than
// ramping from an invented value.
TEST_F(Fills, RunWithAnUnreadableEndIsLeftAlone) {
    host.prescale = 1;
    host.prescalemin = 0;
    host.prescalemax = 1000;
    Put(0, 0, 100);
    Put(3, 0, 2000); // outside 0..1000
    Put(6, 0, 400);
    for (uint32_t x : {0u, 3u, 6u})
        host.SetFlags(x, 1);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    EXPECT_EQ(At(1), 0u);
    EXPECT_EQ(host.Flags(1), 0u);
    EXPECT_EQ(At(4), 0u);
    EXPECT_EQ(At(3), 2000u);
}

// Fills and interpolation work on engineering values, so on a signed map they run through
// zero. One-byte signed cells on -128..127: a stored byte is its own value in two's complement.
TEST(FillsSigned, RunThroughZero) {
    HostMap host(5, 0, 1);
    host.psigned = 1;
    host.scalemin = -128.0f;
    host.scalemax = 127.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const RawValue ramp[] = {0xF6, 0xFB, 0x00, 0x05, 0x0A}; // -10, -5, 0, 5, 10
    host.SetCell(0, 0xF6);
    host.SetCell(4, 0x0A);
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, 4, 0));
    for (CellIndex x = 0; x < 5; ++x)
        EXPECT_EQ(host.Cell(x), ramp[x]) << x;
    for (CellIndex x = 1; x < 4; ++x)
        host.SetCell(x, 0x7F);
    host.SetFlags(0, CellFlag::Tagged);
    host.SetFlags(4, CellFlag::Tagged);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    for (CellIndex x = 0; x < 5; ++x)
        EXPECT_EQ(host.Cell(x), ramp[x]) << x;
}

class Fills2D : public Fills {
protected:
    Fills2D() : Fills(/*nx*/ 3, /*ny*/ 3) {}
};

// Corners only: stage 1 fills the rows between them, stage 2 every column, using the cells
// filled in stage 1 as anchors.
TEST_F(Fills2D, InterpolatesRowsThenColumns) {
    Put(0, 0, 0);
    Put(2, 0, 20);
    Put(0, 2, 40);
    Put(2, 2, 60);
    for (auto [x, y] : {std::pair{0u, 0u}, {2u, 0u}, {0u, 2u}, {2u, 2u}})
        host.SetFlags(host.Index(x, y), CellFlag::Tagged);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    const RawValue expected[3][3] = {{0, 10, 20}, {20, 30, 40}, {40, 50, 60}}; // [y][x]
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(At(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(host.Flags(host.Index(1, 1)), CellFlag::Interpolated);
    EXPECT_EQ(host.Flags(host.Index(0, 0)), CellFlag::Tagged | CellFlag::Interpolated);
    EXPECT_EQ(host.Flags(host.Index(2, 2)), CellFlag::Tagged);
}

TEST_F(Fills2D, RectangleIsBilinearBetweenItsCorners) {
    Put(0, 0, 0);
    Put(2, 0, 20);
    Put(0, 2, 40);
    Put(2, 2, 60);
    Put(1, 1, 999);
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, 2, 2));
    const RawValue expected[3][3] = {{0, 10, 20}, {20, 30, 40}, {40, 50, 60}};
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(At(x, y), expected[y][x]) << x << "," << y;
    for (CellIndex i = 0; i < 9; ++i)
        EXPECT_EQ(host.Flags(i), 0u) << "fills set no flags";
}

TEST_F(Fills2D, SingleColumnAndSingleRow) {
    Put(1, 0, 100);
    Put(1, 2, 300);
    Put(0, 1, 7);
    ASSERT_TRUE(map.FillRectangleLinear(1, 0, 1, 2)); // x0 == x1: the column only
    EXPECT_EQ(At(1, 1), 200u);
    EXPECT_EQ(At(0, 1), 7u);
    Put(0, 1, 10);
    Put(2, 1, 30);
    ASSERT_TRUE(map.FillRectangleLinear(0, 1, 2, 1)); // y0 == y1: the row only
    EXPECT_EQ(At(1, 1), 20u);
    EXPECT_EQ(At(1, 0), 100u);
    EXPECT_EQ(At(1, 2), 300u);
}

// The described map has 6 of the 8 cells the host holds; cells 6 and 7 guard it.
TEST_F(Fills, OneDimensionalFillStopsAtTheCellCount) {
    map.ncells = nullptr;
    host.axisPoints[0] = 6;
    Put(1, 0, 100);
    Put(2, 0, 200);
    Put(6, 0, 600);
    Put(7, 0, 700);
    ASSERT_TRUE(map.FillRectangleLinear(1, 0, 7, 0));
    ASSERT_TRUE(map.FillRectangleLinear(1, 0, 6, 0));
    const RawValue expected[] = {0, 100, 200, 0, 0, 0, 600, 700};
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_EQ(At(x), expected[x]) << x;
    // Only row 0 exists: a block over rows 0 and 1 reads the second as 0, not as the next cell.
    std::vector<RawValue> block(4, 99);
    ASSERT_TRUE(map.ReadRawBlock(1, 0, 2, 1, block));
    EXPECT_EQ(block, (std::vector<RawValue>{100, 0, 200, 0}));
}

TEST_F(Fills, OneDimensionalFillIgnoresY) {
    Put(1, 0, 100);
    Put(5, 0, 500);
    ASSERT_TRUE(map.FillRectangleLinear(1, 3, 5, 9));
    const RawValue expected[] = {0, 100, 200, 300, 400, 500, 0, 0};
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_EQ(At(x), expected[x]) << x;
}

TEST_F(Fills2D, RectangleReachingBeyondNcellsWritesNothingThere) {
    host.ncells = 7; // cells 7 and 8 are (2, 1) and (2, 2)
    Put(0, 0, 5);
    Put(2, 0, 25);
    ASSERT_TRUE(map.FillRectangleLinear(0, 0, 2, 2));
    host.ncells = 9;
    EXPECT_EQ(At(1, 0), 15u);
    EXPECT_EQ(At(2, 1), 0u);
    EXPECT_EQ(At(2, 2), 0u);
    map.ndimensions = nullptr;
    EXPECT_TRUE(map.FillRectangleLinear(0, 0, 2, 2));
    EXPECT_TRUE(map.InterpolateBetweenFlagged());
}

// Axis counts far beyond a short buffer: the scan ends where the buffer ends instead of
// walking some 2^62 cells that are not there.
TEST_F(Fills2D, HugeAxisCountsOverAShortBufferAreScannedOnlyAsFarAsTheBuffer) {
    host.axisPoints[0] = std::numeric_limits<int32_t>::max(); // ny
    host.axisPoints[1] = std::numeric_limits<int32_t>::max(); // nx
    host.ncells = 3;                                          // column 0 only
    Put(0, 0, 10);
    Put(0, 2, 30);
    host.SetFlags(0, CellFlag::Tagged);
    host.SetFlags(2, CellFlag::Tagged);
    ASSERT_TRUE(map.InterpolateBetweenFlagged());
    EXPECT_EQ(host.Cell(1), 20u);
    EXPECT_EQ(host.Flags(1), CellFlag::Interpolated);
    ASSERT_TRUE(map.ClearShadowMap());
    EXPECT_EQ(host.Flags(0), 0u);
}

} // namespace
} // namespace zrk
