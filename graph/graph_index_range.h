// IndexRange: the visible break-points of an axis, first..last inclusive. The clamping rules of
// the viewing limits can leave first above last; such a range holds no run of points.
#pragma once

#include <cstdint>

namespace zrk {

struct IndexRange {
    uint32_t first = 0;
    uint32_t last = 0;

    constexpr bool operator==(const IndexRange&) const = default;
    constexpr bool IsRun() const { return first <= last; }
    constexpr bool Contains(uint32_t i) const { return first <= i && i <= last; }
    // Number of indices of a run; 0 when first lies above last.
    constexpr uint32_t Count() const { return IsRun() ? last - first + 1 : 0; }
};

} // namespace zrk
