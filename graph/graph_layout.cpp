/*
 * Turns the control's area into the plot and title-strip rectangles, and the plot into the box
 * sizes of the 3D views. Both are plain functions of their arguments.
 */
#include "graph_layout.h"

#include <cmath>

namespace zrk {

GraphLayout ComputeGraphLayout(const platform::Rect& area, const GraphMargins& margins) {
    GraphLayout layout;
    layout.area = area;
    // Example with default margins: the area needs a width of at least 55 + 15 + 80 = 150 and a
    // height of at least 10 + 25 + 60 = 95. Because the 18-pixel strip is also taken out, a
    // 95-pixel area leaves a plot of 42 rows.
    const bool wideEnough = margins.left + margins.right + kMinimumPlotWidth <= area.Width();
    const bool highEnough = margins.top + margins.bottom + kMinimumPlotHeight <= area.Height();
    layout.usable = wideEnough && highEnough;
    if (!layout.usable)
        return layout;
    layout.plot = {area.left + margins.left, area.top + margins.top + margins.stripHeight,
                   area.right - margins.right, area.bottom - margins.bottom};
    layout.strip = {area.left, area.top, area.right, area.top + margins.stripHeight};
    return layout;
}

BoxGeometry ComputeBoxGeometry(const platform::Rect& plot, float frontWidthFraction,
                               float frontHeightFraction) {
    BoxGeometry box;
    box.width = plot.Width();
    box.height = plot.Height();
    // Example: a 400 × 200 plot gives a front of 320 × 135 and a depth of 80 × 65.
    box.frontWidth = int32_t(std::trunc(float(box.width) * frontWidthFraction));
    box.frontHeight = int32_t(std::trunc(float(box.height) * frontHeightFraction));
    box.depthX = box.width - box.frontWidth;
    box.depthY = box.height - box.frontHeight;
    return box;
}

} // namespace zrk
