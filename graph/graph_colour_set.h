// GraphColourSet: the graph's colour slots with their start values. Colours are 0x00BBGGRR;
// the system colours are read once, when the set is made.
#pragma once

#include "graph_colour_slot.h"
#include "graph_lines.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zrk {

// The black pen that outlines the 3D walls and surface triangles and draws the 3D grid.
constexpr platform::Pen kBlackPen{platform::Colour(0), 1, false};

enum class GraphColour : uint8_t {
    Background,     // whole area and label backgrounds; "flash on"/"flash off"
    PlotBackground, // "set graph back colour"
    Grid,           // "set graph grid colour"
    Cursor,         // selection; "set graph cursor colour"
    AllLines,       // style 6; "set graph all lines colour"
    Style0,         // current line of mode 0
    Style1,         // previous
    Style2,         // inter-previous
    Style3,         // current
    Style4,         // inter-next
    Style5,         // next
    StripMarker,    // the title strip's triangles
    Shadow02,       // flag-word overlays
    Shadow01,
    Shadow08,
    Shadow04,
    Shadow20,
    Shadow80Only,
    Shadow40Only,
    Shadow40And80,
    LeftWall, // 3D box
    BackWall, // 3D box
    Floor,    // 3D box
    AxisText, // scale labels
    Count,
};

class GraphColourSet {
public:
    GraphColourSet();

    const GraphColourSlot& operator[](GraphColour which) const { return m_slots[Index(which)]; }
    void Set(GraphColour which, platform::Colour colour) { m_slots[Index(which)].Set(colour); }
    // The slot of a line style (style 6 is the all-lines slot).
    const GraphColourSlot& OfStyle(LineStyle style) const;

private:
    static constexpr size_t Index(GraphColour which) { return size_t(which); }
    std::array<GraphColourSlot, size_t(GraphColour::Count)> m_slots;
};

} // namespace zrk
