// SheetColours: the spreadsheet's colour table (0x00BBGGRR values). The 3-D colours start
// from the system colours; the host's colour commands replace the line-marker slots and the
// face colour ("flash on"/"flash off") at run time, so everything is read at paint time.
#pragma once

#include "platform/colour.h"

#include <array>
#include <cstddef>

namespace zrk {

struct SheetColours {
    // Line-marker slots 0..6 mirror the graph's displayed lines; slot 7 is the in-place edit
    // boxes' background (RGB 0, 0, 127) and slot 8 highlight. Only 0..6 are drawn here.
    static constexpr size_t kMarkerSlots = 9;

    platform::Colour face;       // corner and header backgrounds
    platform::Colour shadow;     // sheet area fill, current header cell, selected cell back
    platform::Colour darkShadow; // header, corner and cell text; cursor cell back
    platform::Colour highlight;  // cell back; selected and cursor text; header lines
    platform::Colour light3D;    // current-line cell back
    platform::Colour cellBack, cellText;
    platform::Colour lineBack, lineText;
    platform::Colour selBack, selText;
    platform::Colour cursorBack, cursorText;
    std::array<platform::Colour, kMarkerSlots> markers;

    // The start values: system colours and the fixed marker colours.
    static SheetColours Initial();
};

// The colour of changed break-point markers in the headers (red).
inline constexpr platform::Colour kChangedBreakPointColour{0x0000FF};

} // namespace zrk
