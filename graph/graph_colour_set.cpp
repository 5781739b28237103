/*
 * Fills every slot of the set with its start value in the constructor. OfStyle depends on Style0
 * to Style5 being consecutive in GraphColour, so that a line style's numeric value can be added to
 * Style0 to reach its slot.
 */
#include "graph_colour_set.h"

namespace zrk {

using platform::Colour;
using platform::GetSysColour;
using platform::SystemColour;

GraphColourSet::GraphColourSet() {
    const Colour face = GetSysColour(SystemColour::ButtonFace);
    Set(GraphColour::Background, face);
    Set(GraphColour::PlotBackground, face);
    Set(GraphColour::Grid, Colour(0xC08000));
    Set(GraphColour::Cursor, GetSysColour(SystemColour::ButtonHighlight));
    Set(GraphColour::AllLines, Colour(0x0000FF));
    Set(GraphColour::Style0, Colour(0x0000FF));
    Set(GraphColour::Style1, Colour(0xFF0000));
    Set(GraphColour::Style2, Colour(0xFFFF00));
    Set(GraphColour::Style3, Colour(0x0000FF));
    Set(GraphColour::Style4, Colour(0x00FFFF));
    Set(GraphColour::Style5, Colour(0x00FF00));
    Set(GraphColour::StripMarker, Colour(0xFF0000));
    Set(GraphColour::Shadow02, Colour(0xFFFF00));
    Set(GraphColour::Shadow01, Colour(0xFF00FF));
    Set(GraphColour::Shadow08, Colour(0x00FF00));
    Set(GraphColour::Shadow04, Colour(0x00FFFF));
    Set(GraphColour::Shadow20, Colour(0x007F00));
    Set(GraphColour::Shadow80Only, Colour(0xFF3F3F));
    Set(GraphColour::Shadow40Only, Colour(0x3F3FFF));
    Set(GraphColour::Shadow40And80, Colour(0x9F3F9F));
    // The walls are the face colour darkened by plain integer subtraction of the whole word.
    Set(GraphColour::LeftWall, Colour(face.Value() - 0x202020u));
    Set(GraphColour::BackWall, Colour(face.Value() - 0x101010u));
    Set(GraphColour::Floor, face);
    Set(GraphColour::AxisText, GetSysColour(SystemColour::DarkShadow3D));
}

const GraphColourSlot& GraphColourSet::OfStyle(LineStyle style) const {
    // AllLines is style 6, but Style0 + 6 would land on StripMarker, so it is mapped to its own
    // slot before the arithmetic below.
    if (style == LineStyle::AllLines)
        return (*this)[GraphColour::AllLines];
    // Example: Current (3) gives Style0 + 3, the Style3 slot.
    return (*this)[GraphColour(uint8_t(GraphColour::Style0) + uint8_t(style))];
}

} // namespace zrk
