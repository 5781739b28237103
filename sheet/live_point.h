// The live operating point while mapping: its position along one axis in cells, and the
// shading weights of the two cells on either side of it. Positions are single-precision
// numbers; a position of 5.5 lies halfway between the centres of cells 5 and 6.
#pragma once

#include <cstdint>
#include <optional>

namespace zrk {

// The position of the site value `site` along an axis of `count` cells whose display range is
// displayMin..displayMax. A range of exactly 0..count means the site is given as a cell index.
// A site value that is not a number, and a zero-width range, give position 0.
float LivePositionFromSite(float site, float displayMin, float displayMax, uint32_t count);

// The two cells next to the live point on one axis and their weights (1 on the point, falling
// to 0 one cell away). On the last cell both indices are the same and its weight is `weight0`.
struct AxisLiveWeights {
    uint32_t cell0 = 0;
    uint32_t cell1 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;

    // The weight of `cell`, or none when it is not next to the live point.
    std::optional<float> WeightOf(uint32_t cell) const;
};

// Weights for `position` on an axis of `count` cells (none for an empty axis). The position is
// first held to 0..count (not-a-number counts as 0) and each weight to 0..1, so a live point
// off the axis never gives a colour outside the shading range.
std::optional<AxisLiveWeights> LiveAxisWeights(float position, uint32_t count);

} // namespace zrk
