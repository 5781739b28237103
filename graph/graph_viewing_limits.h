// GraphViewingLimits: the six limits of the graph's three axes, in engineering units of the
// axis (horizontal and vertical: break-point values; depth: cell values). The graph keeps a
// current set and a default set; the state string stores the current set.
#pragma once

namespace zrk {

struct GraphViewingLimits {
    float horizontalMaximum = 0.0f;
    float verticalMaximum = 0.0f;
    float depthMaximum = 0.0f;
    float horizontalMinimum = 0.0f;
    float verticalMinimum = 0.0f;
    float depthMinimum = 0.0f;

    bool operator==(const GraphViewingLimits&) const = default;
};

} // namespace zrk
