// GraphAxisSource: the host pointers describing one of the graph's three axes, as the control
// hands them over at every layout. Every pointer is borrowed from the host's description and
// read at use; null means not described.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zrk {

struct GraphAxisSource {
    const float* displaymin = nullptr;      // lower display bound
    const float* displaymax = nullptr;      // upper display bound
    const float* displayres = nullptr;      // display resolution (the depth axis's tick step)
    const int32_t* displaypoints = nullptr; // break-point count
    const char16_t* title = nullptr;
    const uint16_t* precision = nullptr; // decimals of the axis's labels
    const float* scaleres = nullptr;     // break-point spacing; not used by the depth axis

    // The vertical source counts only when everything is described: that is what makes a
    // two-axis graph.
    bool IsComplete() const {
        return displaymin && displaymax && displayres && displaypoints && title && precision &&
               scaleres;
    }
    // Everything the depth axis's scale needs (it has no break-point spacing).
    bool HasDepthScale() const {
        return displaymin && displaymax && displayres && displaypoints && title && precision;
    }
};

// Entry `axis` of one of a parameter's per-axis pointer arrays; null where the array has no
// such entry (not allocated, or too few axes).
template <typename T> T AxisEntry(const std::vector<T>& entries, size_t axis) {
    return axis < entries.size() ? entries[axis] : nullptr;
}

} // namespace zrk
