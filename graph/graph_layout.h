// GraphLayout and BoxGeometry: where the graph's parts lie inside the area the control hands
// it. All coordinates are pixels; rectangles are right/bottom exclusive as platform::Rect.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

namespace zrk {

// Margins of the plot inside the graph area and the height of the title strip above it.
// The plot's top margin is measured below the strip.
struct GraphMargins {
    int16_t left = 55;
    int16_t top = 10;
    int16_t right = 15;
    int16_t bottom = 25;
    int16_t stripHeight = 18;
};

// Below this width or height the graph shows only a placeholder. The strip height is not part
// of the threshold: a usable area still needs room for the plot's own minimum.
constexpr int32_t kMinimumPlotWidth = 80;
constexpr int32_t kMinimumPlotHeight = 60;

struct GraphLayout {
    platform::Rect area;
    platform::Rect plot;  // empty unless usable
    platform::Rect strip; // empty unless usable
    bool usable = false;
};

GraphLayout ComputeGraphLayout(const platform::Rect& area, const GraphMargins& margins = {});

// The oblique box of the 3D views. The front face is frontWidth × frontHeight with its
// bottom-left corner on the plot's; moving one whole line range "into" the screen moves right
// by depthX and up by depthY, so the back wall's top-right corner is the plot's.
struct BoxGeometry {
    int32_t width = 0;  // plot width W
    int32_t height = 0; // plot height H
    int32_t frontWidth = 0;
    int32_t frontHeight = 0;
    int32_t depthX = 0;
    int32_t depthY = 0;
};

// Fractions are single precision, as the products are truncated from a float.
BoxGeometry ComputeBoxGeometry(const platform::Rect& plot, float frontWidthFraction = 0.8f,
                               float frontHeightFraction = 0.675f);

} // namespace zrk
