// GraphColourSlot: one drawing colour of the graph with its solid pen (width 1) and solid
// brush. Pen and brush are values made from the colour; they are recreated whenever the colour
// changes, so a slot's pen and brush always match its colour.
#pragma once

#include "platform/colour.h"
#include "platform/font.h"

namespace zrk {

class GraphColourSlot {
public:
    GraphColourSlot() = default;
    explicit GraphColourSlot(platform::Colour colour) { Set(colour); }

    void Set(platform::Colour colour) {
        m_colour = colour;
        m_pen = platform::Pen{colour, 1, false};
        m_brush = platform::Brush{colour, false};
    }

    platform::Colour Colour() const { return m_colour; }
    const platform::Pen& Pen() const { return m_pen; }
    const platform::Brush& Brush() const { return m_brush; }

private:
    platform::Colour m_colour;
    platform::Pen m_pen;
    platform::Brush m_brush;
};

} // namespace zrk
