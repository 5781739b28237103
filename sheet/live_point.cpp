/*
 * Converts a site value to a position in cells, and that position to shading weights for the two
 * neighbouring cells.
 */
#include "live_point.h"

#include <algorithm>
#include <cmath>

namespace zrk {

namespace {

bool IsIndexRange(float displayMin, float displayMax, uint32_t count) {
    return displayMin == 0.0f && displayMax == float(count);
}

} // namespace

float LivePositionFromSite(float site, float displayMin, float displayMax, uint32_t count) {
    if (std::isnan(site))
        return 0.0f;
    if (IsIndexRange(displayMin, displayMax, count))
        return site;
    if (displayMin == displayMax)
        return 0.0f;
    // The quotient and the product are each held in single precision.
    auto t = float((double(site) - displayMin) / (double(displayMax) - displayMin));
    // For example, site 1500 on a 500..2500 axis of 5 cells gives t = 0.5 and a position of 0.5 x
    // 4 = 2.
    return float(double(t) * (double(count) - 1.0));
}

std::optional<float> AxisLiveWeights::WeightOf(uint32_t cell) const {
    if (cell == cell0)
        return weight0;
    if (cell == cell1)
        return weight1;
    return std::nullopt;
}

std::optional<AxisLiveWeights> LiveAxisWeights(float position, uint32_t count) {
    if (count == 0)
        return std::nullopt;
    float p = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, float(count));
    uint32_t last = count - 1;
    AxisLiveWeights w;
    w.cell0 = std::min(uint32_t(p), last);
    w.cell1 = std::min(w.cell0 + 1, last);
    w.weight0 = std::clamp(1.0f - (p - float(w.cell0)), 0.0f, 1.0f);
    // Position 2.3 on 5 cells gives cells 2 and 3 with weights 0.7 and 0.3; position 4.5 gives
    // cell 4 twice with weight0 0.5.
    w.weight1 = std::clamp(1.0f - (float(w.cell1) - p), 0.0f, 1.0f);
    return w;
}

} // namespace zrk
