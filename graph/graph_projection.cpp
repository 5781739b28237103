#include "graph_projection.h"

#include <algorithm>
#include <cmath>

namespace zrk {

int32_t TruncatePixel(double value) {
    constexpr double kLimit = 1e9;
    if (std::isnan(value))
        return 0;
    return int32_t(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

int32_t RowOfUnit(float u, int32_t top, int32_t bottom) {
    return TruncatePixel(float(bottom) - u * float(bottom - top));
}

int64_t TruncatedSum(int64_t a, int64_t b, int64_t c, int64_t d) {
    // Whole parts add directly; the two remainders add up to less than 2, so they contribute
    // one more exactly when r1/b + r2/d >= 1, i.e. r1 × d + r2 × b >= b × d (all below 2^63
    // for b and d below 2^31).
    const int64_t r1 = a % b;
    const int64_t r2 = c % d;
    const bool carries = r1 * d + r2 * b >= b * d;
    return a / b + c / d + (carries ? 1 : 0);
}

namespace {

// The x where the segment a-b reaches the value `edge`, from the original end values.
double CrossingX(const UnitSegment& s, float edge) {
    return s.xa + (s.xb - s.xa) * (double(edge) - s.ua) / (double(s.ub) - s.ua);
}

float EdgeBeyond(float u) {
    return u > 1.0f ? 1.0f : 0.0f;
}

} // namespace

std::optional<UnitSegment> ClipSegmentToUnit(const UnitSegment& segment) {
    if (std::isnan(segment.ua) || std::isnan(segment.ub))
        return std::nullopt;
    const bool bothAbove = segment.ua > 1.0f && segment.ub > 1.0f;
    const bool bothBelow = segment.ua < 0.0f && segment.ub < 0.0f;
    if (bothAbove || bothBelow)
        return std::nullopt;
    // The ends lie on different sides of any band edge they cross, so ub - ua is never 0 below.
    UnitSegment clipped = segment;
    if (!IsInsideUnit(segment.ua)) {
        clipped.ua = EdgeBeyond(segment.ua);
        clipped.xa = CrossingX(segment, clipped.ua);
    }
    if (!IsInsideUnit(segment.ub)) {
        clipped.ub = EdgeBeyond(segment.ub);
        clipped.xb = CrossingX(segment, clipped.ub);
    }
    return clipped;
}

int32_t SurfaceMarkerRadius(double pointStep) {
    if (pointStep >= 16.0)
        return 5;
    if (pointStep >= 8.0)
        return 4;
    if (pointStep >= 6.0)
        return 3;
    return 2;
}

bool LabelCrowds(const platform::Rect& previous, const platform::Rect& label) {
    auto withinBand = [&](int32_t edge) {
        return edge >= previous.left - 2 && edge <= previous.right + 2;
    };
    return withinBand(label.left) || withinBand(label.right);
}

} // namespace zrk
