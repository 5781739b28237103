// The cell the cursor follows while mapping: the live point's position rounded half up, held
// to the axis, with positions that are not numbers or lie far beyond the axis handled soundly.
#include "sheet/site_cell.h"

#include <gtest/gtest.h>

#include <limits>

namespace zrk {
namespace {

TEST(NearestSiteCell, RoundsHalvesUpAndHoldsToTheAxis) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float position;
        uint32_t count;
        uint32_t cell;
    } cases[] = {
        {5.0f, 14, 5},
        {5.5f, 14, 6},
        {5.4999995f, 14, 5},
        {0.49999997f, 14, 0},
        {12.5f, 14, 13},
        {13.4f, 14, 13},
        {13.5f, 14, 13}, // would round past the last cell
        {-0.4f, 14, 0},
        {-0.5f, 14, 0},
        {-3.0f, 14, 0},
        {1e30f, 14, 13},
        {-1e30f, 14, 0},
        {kInf, 14, 13},
        {-kInf, 14, 0},
        {std::numeric_limits<float>::quiet_NaN(), 14, 0},
        {0.7f, 1, 0},
        {3.0f, 0, 0}, // no cells
        {4294967040.0f, 4294967295u, 4294967040u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestSiteCell(c.position, c.count), c.cell)
            << c.position << " on " << c.count << " cells";
}

} // namespace
} // namespace zrk
