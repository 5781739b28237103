#include "platform/raster.h"

#include <algorithm>
#include <cmath>

namespace platform::raster {
namespace {

// floor(sqrt(value)), exact for every 64-bit value.
uint64_t IntegerSqrt(uint64_t value) {
    auto root = uint64_t(std::sqrt(static_cast<long double>(value)));
    while (root > 0 && root > value / root) {
        --root;
    }
    while ((root + 1) <= value / (root + 1)) {
        ++root;
    }
    return root;
}

template <typename Int> Int FloorDiv(Int numerator, Int denominator) {
    const Int quotient = numerator / denominator;
    const bool inexact = quotient * denominator != numerator;
    return inexact && ((numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

template <typename Int> Int CeilDiv(Int numerator, Int denominator) {
    return -FloorDiv<Int>(-numerator, denominator);
}

// Largest X >= 0 with X^2 / w^2 + y^2 / h^2 <= 1, all in doubled pixel units (|y| <= h).
int64_t EllipseHalfWidth(int64_t w, int64_t h, int64_t y) {
    // Exact in 64 bits while w and h stay below 2^16, which covers any box on a real surface;
    // beyond that the long double result is off by at most a pixel.
    constexpr int64_t kExactLimit = int64_t(1) << 16;
    if (w < kExactLimit && h < kExactLimit) {
        const uint64_t numerator = uint64_t(w * w) * uint64_t(h * h - y * y);
        return int64_t(IntegerSqrt(numerator / uint64_t(h * h)));
    }
    const long double ratio = static_cast<long double>(y) / h;
    return int64_t(std::floor(w * std::sqrt(std::max(0.0L, 1.0L - ratio * ratio))));
}

} // namespace

std::vector<Span> EllipseSpans(const Rect& box, int32_t firstRow, int32_t endRow) {
    std::vector<Span> spans;
    if (box.IsEmpty()) {
        return spans;
    }
    // Doubled coordinates relative to the ellipse's centre: pixel x sits at 2x + 1 - (l + r).
    const int64_t w = int64_t(box.right) - box.left;
    const int64_t h = int64_t(box.bottom) - box.top;
    const int64_t sumX = int64_t(box.left) + box.right;
    const int64_t sumY = int64_t(box.top) + box.bottom;
    const int32_t rowBegin = std::max(box.top, firstRow);
    const int32_t rowEnd = std::min(box.bottom, endRow);
    for (int32_t row = rowBegin; row < rowEnd; ++row) {
        const int64_t y = 2 * int64_t(row) + 1 - sumY;
        const int64_t halfWidth = EllipseHalfWidth(w, h, y);
        // Pixels with |2x + 1 - sumX| <= halfWidth.
        const int64_t left = CeilDiv<int64_t>(sumX - 1 - halfWidth, 2);
        const int64_t right = FloorDiv<int64_t>(sumX - 1 + halfWidth, 2) + 1;
        if (left < right) {
            spans.push_back({row, int32_t(left), int32_t(right)});
        }
    }
    return spans;
}

void EllipseCoverage(const Rect& box, const Rect& clip, std::vector<uint16_t>& coverage) {
    coverage.clear();
    if (clip.IsEmpty() || box.IsEmpty()) {
        return;
    }
    const auto width = size_t(clip.Width());
    coverage.assign(width * size_t(clip.Height()), 0);
    // Pixel edges: pixel x spans [x, x + 1). The ellipse through the box's edges.
    const double cx = (double(box.left) + box.right) / 2;
    const double cy = (double(box.top) + box.bottom) / 2;
    const double rx = (double(box.right) - box.left) / 2;
    const double ry = (double(box.bottom) - box.top) / 2;
    constexpr int kSubRows = 16;
    // Per row: area covered in each pixel, summed over the sub-rows, with a difference array
    // for the pixels a sub-row crosses whole.
    std::vector<double> partial(width + 1);
    std::vector<double> whole(width + 1);
    const int32_t firstRow = std::max(clip.top, box.top);
    const int32_t endRow = std::min(clip.bottom, box.bottom);
    for (int32_t row = firstRow; row < endRow; ++row) {
        std::fill(partial.begin(), partial.end(), 0.0);
        std::fill(whole.begin(), whole.end(), 0.0);
        for (int k = 0; k < kSubRows; ++k) {
            const double y = (row + (k + 0.5) / kSubRows - cy) / ry;
            if (y <= -1.0 || y >= 1.0) {
                continue;
            }
            const double halfWidth = rx * std::sqrt(1.0 - y * y);
            // The covered interval [a, b) relative to the clip's left edge.
            const double a = std::max(cx - halfWidth, double(clip.left)) - clip.left;
            const double b = std::min(cx + halfWidth, double(clip.right)) - clip.left;
            if (a >= b) {
                continue;
            }
            const auto first = size_t(a);
            const auto last = std::min(size_t(b), width - 1);
            if (first == last) {
                partial[first] += b - a;
                continue;
            }
            partial[first] += double(first + 1) - a;
            partial[last] += b - double(last);
            whole[first + 1] += 1.0;
            whole[last] -= 1.0;
        }
        const size_t offset = size_t(row - clip.top) * width;
        double running = 0.0;
        for (size_t x = 0; x < width; ++x) {
            running += whole[x];
            const double area = (running + partial[x]) / kSubRows;
            coverage[offset + x] = uint16_t(std::lround(std::clamp(area, 0.0, 1.0) * 256));
        }
    }
}

std::vector<Span> Erode(std::span<const Span> shape, int32_t times) {
    std::vector<Span> current(shape.begin(), shape.end());
    for (int32_t pass = 0; pass < times && !current.empty(); ++pass) {
        std::vector<Span> next;
        // The first and last rows, and any row next to a missing one, have an outside
        // neighbour above or below.
        for (size_t i = 1; i + 1 < current.size(); ++i) {
            const Span& above = current[i - 1];
            const Span& below = current[i + 1];
            const Span& row = current[i];
            if (above.y != row.y - 1 || below.y != row.y + 1) {
                continue;
            }
            const int32_t left = std::max({row.left + 1, above.left, below.left});
            const int32_t right = std::min({row.right - 1, above.right, below.right});
            if (left < right) {
                next.push_back({row.y, left, right});
            }
        }
        current = std::move(next);
    }
    return current;
}

std::vector<Span> PolygonSpans(std::span<const Point> points, int32_t limitY) {
    std::vector<Span> spans;
    if (points.size() < 3) {
        return spans;
    }
    auto [minIt, maxIt] = std::minmax_element(points.begin(), points.end(),
                                              [](Point a, Point b) { return a.y < b.y; });
    const int32_t firstRow = std::max(minIt->y, 0);
    const int32_t endRow = std::min(maxIt->y, limitY);

    std::vector<int64_t> crossings;
    for (int32_t row = firstRow; row < endRow; ++row) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i];
            const Point b = points[(i + 1) % points.size()];
            // Half-open in y, so a vertex shared by two edges is counted once and horizontal
            // edges never count.
            if ((row < a.y) == (row < b.y)) {
                continue;
            }
            // Pixel x is right of the crossing when x >= exact crossing, i.e. x >= ceil(cx).
            // The product of two 32-bit differences may need more than 64 bits; differences
            // below 2^31 (any polygon on a real surface) keep it in 64.
            const int64_t down = int64_t(row) - a.y;
            const int64_t across = int64_t(b.x) - a.x;
            const int64_t den = int64_t(b.y) - a.y;
            constexpr int64_t kSmall = int64_t(1) << 31;
            if (std::llabs(down) < kSmall && std::llabs(across) < kSmall) {
                crossings.push_back(a.x + CeilDiv<int64_t>(down * across, den));
                continue;
            }
            crossings.push_back(a.x + int64_t(CeilDiv<__int128>(__int128(down) * across, den)));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i] < crossings[i + 1]) {
                spans.push_back({row, int32_t(crossings[i]), int32_t(crossings[i + 1])});
            }
        }
    }
    return spans;
}

} // namespace platform::raster
