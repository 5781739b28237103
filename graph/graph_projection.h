// The small pieces of arithmetic the graph's projections share: value normalisation, the
// vertical pixel of a normalised value, clipping a segment to the plot's value band, the
// surface marker size and the crowding test of axis labels.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <optional>

namespace zrk {

// u = (value - minimum) / (maximum - minimum): 0 at the bottom, 1 at the top of the plot.
// The caller guards a zero range; the arithmetic is single precision like the values.
inline float NormaliseValue(float value, float minimum, float maximum) {
    return (value - minimum) / (maximum - minimum);
}

// A coordinate truncated towards zero to a pixel. Values far outside any surface saturate at
// ±1e9 (and NaN gives 0), so that an extreme value neither overflows the conversion nor the
// pixel arithmetic after it; every coordinate that can be drawn is unchanged.
int32_t TruncatePixel(double value);

// The pixel row of u in a band from top to bottom: trunc(bottom - u × (bottom - top)).
int32_t RowOfUnit(float u, int32_t top, int32_t bottom);

// trunc(m × span / n) computed exactly (n > 0): the position of step m of n equal steps over
// span pixels. Exact integer arithmetic keeps the last step on the far edge, where a rounded
// floating step can fall one pixel short.
constexpr int32_t StepOffset(int64_t m, int64_t span, int64_t n) {
    return int32_t(m * span / n);
}

// trunc(a / b + c / d) computed exactly, for 0 <= a, c < 2^62 and 0 < b, d < 2^31: the sum of
// two such steps (a surface node lies j steps along its line and q steps into the box).
int64_t TruncatedSum(int64_t a, int64_t b, int64_t c, int64_t d);

// A segment between two points of a line, x in pixels (not yet truncated), u normalised.
struct UnitSegment {
    double xa = 0;
    float ua = 0;
    double xb = 0;
    float ub = 0;
};

// Clips the segment to 0 <= u <= 1. Null when both ends lie above 1 or both below 0, or when
// either value is not a number (an unreadable cell). An end outside the band moves along the
// segment, by linear interpolation in x, to where it crosses 1 (above) or 0 (below).
std::optional<UnitSegment> ClipSegmentToUnit(const UnitSegment& segment);

inline bool IsInsideUnit(float u) {
    return u >= 0.0f && u <= 1.0f;
}

// Half-size of the surface's node markers, by the horizontal pixel step between points.
int32_t SurfaceMarkerRadius(double pointStep);

// An along-axis label is left out when its left or right edge comes within 2 pixels of the
// last label drawn (the edges' band is [previous.left - 2, previous.right + 2]).
bool LabelCrowds(const platform::Rect& previous, const platform::Rect& label);

} // namespace zrk
