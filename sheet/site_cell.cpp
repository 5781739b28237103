#include "site_cell.h"

#include <algorithm>
#include <cmath>

namespace zrk {

uint32_t NearestSiteCell(float position, uint32_t count) {
    if (count == 0 || std::isnan(position))
        return 0;
    // Held to just beyond the axis first, so that the whole part always fits an integer.
    const float held = std::clamp(position, -1.0f, float(count));
    const float whole = std::trunc(held);
    const int64_t cell = int64_t(whole) + (held - whole >= 0.5f ? 1 : 0);
    return uint32_t(std::clamp<int64_t>(cell, 0, int64_t(count) - 1));
}

} // namespace zrk
