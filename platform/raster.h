// Pixel rasterisers for the shapes QtDeviceContext draws itself, so that the exact pixel set
// of a line, an ellipse or a polygon does not depend on QPainter's own rules.
//
// Coordinates are pixel indices: the point (x, y) is the centre of pixel (x, y).
//  - Lines follow the diamond convention of the original platform's cosmetic pens: one pixel
//    per step along the major axis; where the exact line passes halfway between two pixels the
//    upper one (x-major lines) or the left one (y-major lines) is lit; the end pixel is not.
//  - Ellipses are inscribed in a box whose right and bottom are exclusive: pixel (x, y) belongs
//    to the ellipse when its centre lies inside or on the ellipse through the box's corners
//    (left - 0.5, top - 0.5) and (right - 0.5, bottom - 0.5).
//  - Polygons use the alternate (odd-even) rule on pixel centres; a centre on a left or top
//    edge is inside, on a right or bottom edge outside.
// The smooth (antialiased) forms keep those shapes: a smooth line takes the same steps and
// shares each between the two pixels beside the exact line, so a horizontal, vertical or
// 45-degree line lights exactly the pixels of the sharp one; a smooth ellipse covers each pixel
// by the part of its area inside the ellipse whose centre test EllipseSpans applies.
#pragma once

#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

namespace platform::raster {

// Pixels [left, right) of row y.
struct Span {
    int32_t y = 0;
    int32_t left = 0;
    int32_t right = 0;

    bool operator==(const Span&) const = default;
};

// Calls onRun(Rect) for each straight run of pixels of the line from `from` to `to` (end pixel
// excluded), restricted to the steps whose major coordinate lies in [0, limit) where limit
// is limitX or limitY (the surface size), so that far-off end points cost no work.
template <typename OnRun>
void ForEachLineRun(Point from, Point to, int32_t limitX, int32_t limitY, OnRun&& onRun);

// Calls onPixel(x, y, coverage) for the pixels of the smooth line from `from` to `to`, coverage
// in 1..256 (256: fully covered). Each step of ForEachLineRun (end pixel excluded, the same
// limits along the major axis) gives its pixel the share 256 - f and the next pixel across the
// line the share f, f/256 being how far the exact line lies toward that pixel. Coordinates
// across the line are not limited: the caller clips.
template <typename OnPixel>
void ForEachSmoothLinePixel(Point from, Point to, int32_t limitX, int32_t limitY,
                            OnPixel&& onPixel);

// Area coverage, 0..256, of each pixel of `clip` by the ellipse inscribed in `box`, row by row
// into `coverage` (clip.Width() × clip.Height() values; empty when clip is). Measured on 16
// sub-rows a pixel, exactly along each.
void EllipseCoverage(const Rect& box, const Rect& clip, std::vector<uint16_t>& coverage);

// The rows of the ellipse inscribed in `box`, top to bottom, limited to rows
// [firstRow, endRow). A row without pixels is left out.
std::vector<Span> EllipseSpans(const Rect& box, int32_t firstRow, int32_t endRow);

// Pixels of `shape` that remain after removing the pixels with a 4-neighbour outside it,
// `times` times: what is left inside an outline `times` pixels wide. Each row is a single
// span, rows in increasing order, as EllipseSpans gives them; a row next to a row that is not
// in the list counts as an edge, so a shape cut at [firstRow, endRow) erodes there too.
std::vector<Span> Erode(std::span<const Span> shape, int32_t times);

// The interior of a closed polygon by the alternate rule, limited to rows [0, limitY).
std::vector<Span> PolygonSpans(std::span<const Point> points, int32_t limitY);

// ---- implementation of the line template ----

namespace detail {

// Offset along the minor axis after `step` major steps of a line that moves `major` (> 0)
// along its major axis and `minor` (0 <= minor <= major) along the minor one. `towardNegative`
// says whether the minor axis runs toward smaller coordinates; ties go to the smaller
// coordinate, so they round up in magnitude when moving toward it and down otherwise.
// 64 bits hold 2 * step * minor while both stay below 2^31, i.e. for any line between
// points less than 2^31 apart; longer lines take the 128-bit path.
inline int64_t MinorOffset(int64_t step, int64_t major, int64_t minor, bool towardNegative) {
    const int64_t bias = towardNegative ? major : major - 1;
    if (major < (int64_t(1) << 31)) {
        return (2 * step * minor + bias) / (2 * major);
    }
    const __int128 twiceExact = __int128(2) * step * minor;
    return int64_t((twiceExact + bias) / (__int128(2) * major));
}

// The exact offset step × minor / major as whole pixels and the remainder in 1/major pixel.
// 64 bits hold step × minor while major (> step, >= minor) stays below 2^31.
struct ExactOffset {
    int64_t whole = 0;
    int64_t rest = 0; // 0 <= rest < major
};

inline ExactOffset ExactMinorOffset(int64_t step, int64_t major, int64_t minor) {
    if (major < (int64_t(1) << 31)) {
        const int64_t exact = step * minor;
        return {exact / major, exact % major};
    }
    const __int128 exact = __int128(step) * minor;
    return {int64_t(exact / major), int64_t(exact % major)};
}

// The steps of a line whose major coordinate lies in [0, limit): [first, last], empty when
// first > last.
struct StepRange {
    int64_t first = 0;
    int64_t last = -1;
};

// A line from `from` to `to` split along its major axis (the one it moves further along,
// x on a tie) and its minor axis.
struct LineAxes {
    bool xMajor = true;
    int64_t major = 0; // steps along the major axis; 0 for a point
    int64_t minor = 0; // 0 <= minor <= major
    int64_t majorSign = 1;
    int64_t minorSign = 1;
    int64_t majorStart = 0;
    int64_t minorStart = 0;

    LineAxes(Point from, Point to) {
        const int64_t dx = int64_t(to.x) - from.x;
        const int64_t dy = int64_t(to.y) - from.y;
        xMajor = std::llabs(dx) >= std::llabs(dy);
        major = xMajor ? std::llabs(dx) : std::llabs(dy);
        minor = xMajor ? std::llabs(dy) : std::llabs(dx);
        majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        majorStart = xMajor ? from.x : from.y;
        minorStart = xMajor ? from.y : from.x;
    }

    // The steps whose major coordinate majorStart + step * majorSign lies in [0, limit) where
    // limit is limitX or limitY by the major axis.
    StepRange VisibleSteps(int64_t limitX, int64_t limitY) const {
        const int64_t limit = xMajor ? limitX : limitY;
        const int64_t first = majorSign > 0 ? -majorStart : majorStart - (limit - 1);
        const int64_t last = majorSign > 0 ? limit - 1 - majorStart : majorStart;
        return {std::max<int64_t>(first, 0), std::min<int64_t>(last, major - 1)};
    }
};

} // namespace detail

template <typename OnRun>
void ForEachLineRun(Point from, Point to, int32_t limitX, int32_t limitY, OnRun&& onRun) {
    const detail::LineAxes line(from, to);
    if (line.major == 0) {
        return;
    }
    const auto [xMajor, major, minor, majorSign, minorSign, majorStart, minorStart] = line;
    const auto [first, last] = line.VisibleSteps(limitX, limitY);
    if (first > last) {
        return;
    }

    auto flushRun = [&](int64_t runFirst, int64_t runLast, int64_t offset) {
        const int64_t a = majorStart + runFirst * majorSign;
        const int64_t b = majorStart + runLast * majorSign;
        const int32_t lo = int32_t(std::min(a, b));
        const int32_t hi = int32_t(std::max(a, b)) + 1;
        const int32_t m = int32_t(minorStart + offset * minorSign);
        onRun(xMajor ? Rect{lo, m, hi, m + 1} : Rect{m, lo, m + 1, hi});
    };

    if (minor == 0) {
        flushRun(first, last, 0);
        return;
    }
    const bool towardNegative = minorSign < 0;
    int64_t runFirst = first;
    int64_t runOffset = detail::MinorOffset(first, major, minor, towardNegative);
    for (int64_t step = first + 1; step <= last; ++step) {
        const int64_t offset = detail::MinorOffset(step, major, minor, towardNegative);
        if (offset == runOffset) {
            continue;
        }
        flushRun(runFirst, step - 1, runOffset);
        runFirst = step;
        runOffset = offset;
    }
    flushRun(runFirst, last, runOffset);
}

template <typename OnPixel>
void ForEachSmoothLinePixel(Point from, Point to, int32_t limitX, int32_t limitY,
                            OnPixel&& onPixel) {
    const detail::LineAxes line(from, to);
    if (line.major == 0) {
        return;
    }
    const auto [xMajor, major, minor, majorSign, minorSign, majorStart, minorStart] = line;
    const auto [first, last] = line.VisibleSteps(limitX, limitY);
    auto lightPixel = [&](int64_t along, int64_t across, int32_t coverage) {
        constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
        constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
        if (coverage <= 0 || across < kLowest || across > kHighest) {
            return;
        }
        if (xMajor) {
            onPixel(int32_t(along), int32_t(across), coverage);
        } else {
            onPixel(int32_t(across), int32_t(along), coverage);
        }
    };
    // Exact at the first visible step, then stepped: each step adds minor/major of a pixel.
    auto [whole, rest] = detail::ExactMinorOffset(first, major, minor);
    const double toShare = 256.0 / double(major);
    for (int64_t step = first; step <= last; ++step) {
        const auto fraction = int32_t(double(rest) * toShare + 0.5);
        const int64_t along = majorStart + step * majorSign;
        const int64_t near = minorStart + whole * minorSign;
        lightPixel(along, near, 256 - fraction);
        lightPixel(along, near + minorSign, fraction);
        rest += minor;
        if (rest >= major) {
            rest -= major;
            ++whole;
        }
    }
}

} // namespace platform::raster
