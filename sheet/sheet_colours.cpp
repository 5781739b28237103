/*
 * Builds the starting colour table: the 3-D colours come from the system, and the cell, line,
 * selection and cursor pairs are set from them.
 */
#include "sheet_colours.h"

namespace zrk {

using platform::Colour;
using platform::GetSysColour;
using platform::SystemColour;

SheetColours SheetColours::Initial() {
    SheetColours c;
    c.face = GetSysColour(SystemColour::ButtonFace);
    c.shadow = GetSysColour(SystemColour::ButtonShadow);
    c.darkShadow = GetSysColour(SystemColour::DarkShadow3D);
    c.highlight = GetSysColour(SystemColour::ButtonHighlight);
    c.light3D = GetSysColour(SystemColour::Light3D);
    c.cellBack = c.highlight;
    c.cellText = c.darkShadow;
    c.lineBack = c.light3D;
    c.lineText = c.darkShadow;
    c.selBack = c.shadow;
    c.selText = c.highlight;
    c.cursorBack = c.darkShadow;
    c.cursorText = c.highlight;
    // Slots 0, 3 and 6 share one colour; slot 8 follows the highlight, as the cell background
    // does.
    c.markers = {Colour(0x0000FF), Colour(0xFF0000), Colour(0xFFFF00),
                 Colour(0x0000FF), Colour(0x00FFFF), Colour(0x00FF00),
                 Colour(0x0000FF), Colour(0x7F0000), c.highlight};
    return c;
}

} // namespace zrk
