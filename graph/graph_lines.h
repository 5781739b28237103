// Which map lines the graph shows around the current line, and in which style, by the
// display-lines mode (0 current only, 1 three lines, 2 five lines, 3 all lines).
#pragma once

#include "graph_index_range.h"

#include <cstdint>
#include <vector>

namespace zrk {

// Line styles; the values index the graph's line colour slots.
enum class LineStyle : uint8_t {
    CurrentOnly = 0, // the single line of mode 0
    Previous = 1,
    InterPrevious = 2,
    Current = 3,
    InterNext = 4,
    Next = 5,
    AllLines = 6,
};

struct ShownLine {
    uint32_t line = 0;
    LineStyle style = LineStyle::CurrentOnly;
    bool operator==(const ShownLine&) const = default;
};

// The lines to draw, back to front (the last line first, so the line nearest the viewer is
// drawn last). Empty when the current line lies too far outside the visible range for modes
// 0 to 2, when the range holds no run, and for a mode above 3 (a state string may store any
// 8-bit value; such a mode shows no lines).
std::vector<ShownLine> LinesShown(const IndexRange& visible, uint32_t current, uint8_t mode);

} // namespace zrk
