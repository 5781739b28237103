/*
 * Each colour setter stores the colour and rebuilds that role's pen and brush; Contains tests a
 * cell against the float sites, both bounds included.
 */
#include "ss_map_zone.h"

namespace zrk {

void CSSMapZone::SetBackground(platform::Colour colour) {
    background = colour;
    backgroundPen = platform::Pen{colour, 1, false};
    backgroundBrush = platform::Brush{colour, false};
}

void CSSMapZone::SetForeground(platform::Colour colour) {
    foreground = colour;
    foregroundPen = platform::Pen{colour, 1, false};
    foregroundBrush = platform::Brush{colour, false};
}

bool CSSMapZone::Contains(uint32_t x, uint32_t y) const {
    // Above 2^24, float(x) rounds, so neighbouring columns can compare alike.
    float fx = float(x);
    float fy = float(y);
    return x1site <= fx && fx <= x2site && y1site <= fy && fy <= y2site;
}

} // namespace zrk
