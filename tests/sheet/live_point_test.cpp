// The live operating point: its position along an axis and the shading weights around it,
// alone and as the sheet reads it from bound site parameters and paints it.
#include "sheet/cell_look.h"
#include "sheet/live_point.h"
#include "sheet_test_support.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zrk::test {
namespace {

// Scaled form: position = (site − min) / (max − min) × (count − 1), so 3000 over 500..7000 with 14
// gives 2500 / 6500 × 13 = 5.0. When the range is exactly 0..count, the site is taken as an index
// as it stands.
TEST(LivePosition, ScaledAndIndexForms) {
    struct Case {
        float site, min, max;
        uint32_t count;
        float position;
    };
    const Case cases[] = {
        {3000.0f, 500.0f, 7000.0f, 14, 5.0f}, // t = 0.3846154 in single precision
        {3250.0f, 500.0f, 7000.0f, 14, 5.5f},
        {3250.0f, 500.0f, 6500.0f, 13, 5.5f}, // (2750 / 6000) × 12
        {3.4f, 0.0f, 10.0f, 10, 3.4f},        // display range 0..count: the site is an index
        {3.5f, 0.0f, 10.0f, 10, 3.5f},
        {3.5f, 0.0f, 9.0f, 10, 3.5f},         // 0..9 over 10 columns is a scaled range
        {400.0f, 500.0f, 7000.0f, 14, -0.2f}, // below the range: the arithmetic stands
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LivePositionFromSite(c.site, c.min, c.max, c.count), c.position)
            << c.site << " over " << c.min << ".." << c.max;
    // Exact equality checks that single precision reaches 5.0 itself, not merely a value near it.
    EXPECT_EQ(LivePositionFromSite(3000.0f, 500.0f, 7000.0f, 14), 5.0f) << "exactly 5.0";
}

// NaN in either form, and a zero-width range, give position 0 rather than NaN or a division by
// zero.
TEST(LivePosition, NotANumberAndZeroWidthRangeGiveLineZero) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(LivePositionFromSite(nan, 500.0f, 7000.0f, 14), 0.0f);
    EXPECT_EQ(LivePositionFromSite(nan, 0.0f, 14.0f, 14), 0.0f);
    EXPECT_EQ(LivePositionFromSite(3000.0f, 500.0f, 500.0f, 14), 0.0f);
}

// cell0 is the position's floor, held to the axis, and cell1 is the next cell, or cell0 again at
// the last one. weight0 = 1 − (position − cell0), held to 0..1, and weight1 is the fraction, so
// 5.25 gives 0.75 and 0.25, and 30 gives 1 − 18, held to 0.
TEST(LiveWeights, CellsAroundThePoint) {
    struct Case {
        float position;
        uint32_t count;
        uint32_t cell0, cell1;
        float weight0, weight1;
    };
    const Case cases[] = {
        {5.5f, 13, 5, 6, 0.5f, 0.5f},    {5.25f, 13, 5, 6, 0.75f, 0.25f},
        {5.0f, 13, 5, 6, 1.0f, 0.0f},    {12.0f, 13, 12, 12, 1.0f, 1.0f}, // last column: c1 = c0
        {12.5f, 13, 12, 12, 0.5f, 0.5f}, // index form up to count still fades
        {30.0f, 13, 12, 12, 0.0f, 0.0f}, // far beyond: no weight, never negative
        {-0.5f, 13, 0, 1, 1.0f, 0.0f},   // below: held to line 0
        {-40.0f, 13, 0, 1, 1.0f, 0.0f},  {0.3f, 1, 0, 0, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        AxisLiveWeights w = *LiveAxisWeights(c.position, c.count);
        EXPECT_EQ(w.cell0, c.cell0) << c.position;
        EXPECT_EQ(w.cell1, c.cell1) << c.position;
        EXPECT_FLOAT_EQ(w.weight0, c.weight0) << c.position;
        // When cell1 equals cell0, weight1 is not checked, since WeightOf gives weight0 for that
        // cell.
        if (c.cell1 != c.cell0) {
            EXPECT_FLOAT_EQ(w.weight1, c.weight1) << c.position;
        }
    }
    AxisLiveWeights last = *LiveAxisWeights(12.5f, 13);
    EXPECT_EQ(last.WeightOf(12), last.weight0) << "the last column takes w(c0)";
    // WeightOf gives no value for a cell outside cell0..cell1.
    EXPECT_FALSE(LiveAxisWeights(5.5f, 13)->WeightOf(7));
    EXPECT_FALSE(LiveAxisWeights(5.5f, 13)->WeightOf(4));
}

TEST(LiveWeights, NotANumberAndInfinityStayOnTheAxis) {
    AxisLiveWeights nan = *LiveAxisWeights(std::numeric_limits<float>::quiet_NaN(), 8);
    EXPECT_EQ(nan.cell0, 0u);
    EXPECT_EQ(nan.weight0, 1.0f);
    AxisLiveWeights inf = *LiveAxisWeights(std::numeric_limits<float>::infinity(), 8);
    EXPECT_EQ(inf.cell0, 7u);
    EXPECT_EQ(inf.weight0, 0.0f);
    EXPECT_FALSE(LiveAxisWeights(3.0f, 0)) << "an empty axis has no cells";
}

// A two-axis map with display ranges 500..6500 (13 columns) and 0..1200 (13 rows), its sites
// bound from slots 1 and 2.
class LiveSheet : public ::testing::Test {
protected:
    // Axis 1 carries the 500..6500 column range and axis 0 the 0..1200 row range.
    LiveSheet() {
        f.host.axisScaleMin[1] = 500.0f;
        f.host.axisScaleMax[1] = 6500.0f;
        f.host.axisScaleMin[0] = 0.0f;
        f.host.axisScaleMax[0] = 1200.0f;
        BindRole(f.sheet, &BoundRoles::horizontalSite, horizontal.record);
        BindRole(f.sheet, &BoundRoles::verticalSite, vertical.record);
    }

    SheetFixture f{13, 13};
    HostScalar vertical{f.table, 1, 0.0f, 2000.0f};
    HostScalar horizontal{f.table, 2, 0.0f, 8000.0f};
};

TEST_F(LiveSheet, PositionsFromTheBoundSites) {
    horizontal.Set(3250.0f);
    float site = 0.0f;
    ASSERT_TRUE(horizontal.record->GetCellValue(0, site));
    // The sheet reads the bound site through its record and applies LivePositionFromSite over the
    // column range: 2750 / 6000 × 12 = 5.5. EXPECT_NEAR allows for the stored site not being
    // exactly 3250.
    EXPECT_EQ(f.sheet.LiveColumnPosition(), LivePositionFromSite(site, 500.0f, 6500.0f, 13));
    EXPECT_NEAR(f.sheet.LiveColumnPosition(), 5.5f, 0.01f);
    vertical.Set(300.0f);
    // 300 / 1200 × 12 = 3.0.
    EXPECT_NEAR(f.sheet.LiveRowPosition(), 3.0f, 0.01f);

    // Unbinding the role, or binding a record with a null datamap so the site cannot be read,
    // gives position 0.
    BindRole(f.sheet, &BoundRoles::horizontalSite, nullptr);
    EXPECT_EQ(f.sheet.LiveColumnPosition(), 0.0f) << "no site parameter";
    horizontal.record->datamap = nullptr;
    BindRole(f.sheet, &BoundRoles::horizontalSite, horizontal.record);
    EXPECT_EQ(f.sheet.LiveColumnPosition(), 0.0f) << "an unreadable site";
}

TEST_F(LiveSheet, PaintShadesTheFourCellsAroundThePoint) {
    // Worked: (3000 − 500) / 6000 × 12 = 5.0 and 450 / 1200 × 12 = 4.5. So columns 5–6 by rows 4–5
    // are shaded, and the ring of cells around them keeps the ordinary background.
    horizontal.Set(3000.0f); // column position near 5.0
    vertical.Set(450.0f);    // row position near 4.5
    // mappingMode 2 paints as mapping, so the cursor placed at 0,0 must not show.
    f.view.mappingMode = 2;
    f.view.cursorX = f.view.cursorY = 0;
    auto dc = f.Paint({0, 0, 800, 400});
    ASSERT_TRUE(f.painted);
    AxisLiveWeights cw = *LiveAxisWeights(f.sheet.LiveColumnPosition(), 13);
    AxisLiveWeights rw = *LiveAxisWeights(f.sheet.LiveRowPosition(), 13);
    ASSERT_EQ(cw.cell0, 5u);
    ASSERT_EQ(rw.cell0, 4u);
    for (uint32_t x = 4; x <= 7; ++x) {
        for (uint32_t y = 3; y <= 6; ++y) {
            const auto* cell = f.CellCall(dc, x, y);
            ASSERT_NE(cell, nullptr);
            bool near = (x == 5 || x == 6) && (y == 4 || y == 5);
            if (!near) {
                EXPECT_EQ(cell->backColour, f.sheet.Colours().cellBack) << x << "," << y;
                continue;
            }
            // Each shaded cell's weight is the product of its column and row weights, passed to
            // LiveShading.
            float w = *cw.WeightOf(x) * *rw.WeightOf(y);
            EXPECT_EQ(cell->backColour, LiveShading(w).back) << x << "," << y;
        }
    }
    // The cursor is not drawn while mapping.
    EXPECT_EQ(f.CellCall(dc, 0, 0)->backColour, f.sheet.Colours().cellBack);
}

TEST_F(LiveSheet, StripeKeepsTheFlagColourOfAShadedCell) {
    // 3250 gives column 5.5 and 400 gives row 4.0. Cell 5,4 is therefore shaded, although its flag
    // 0x08 would otherwise give the 0x00FF00 background.
    horizontal.Set(3250.0f);
    vertical.Set(400.0f);
    f.host.SetFlags(f.host.Index(5, 4), 0x08);
    f.view.mappingMode = 3;
    auto dc = f.Paint({0, 0, 800, 400});
    const auto* cell = f.CellCall(dc, 5, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->backColour, platform::Colour(0x00FF00));
    // The shade replaces the flag background, and the flag colour returns as a 4-pixel-wide solid
    // fill along the cell's left edge.
    platform::Rect r = f.CellRect(5, 4);
    bool striped = false;
    for (const auto* fill : dc.CallsOf(platform::DrawOp::FillSolidRect))
        striped |= fill->rect == platform::Rect{r.left, r.top, r.left + 4, r.bottom} &&
                   fill->colour == platform::Colour(0x00FF00);
    EXPECT_TRUE(striped);
}

} // namespace
} // namespace zrk::test
