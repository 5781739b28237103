// MappingBarBox: one box of the mapping bar, and the drawing of a row of them. The row is
// centred in the bar, two pixels inside its top and bottom; labels are raised face-coloured
// boxes, fields sunken white ones, and gaps plain shadow between two groups.
//
// A box's text is centred two pixels clear of its frame. A text too wide for that takes the
// first of its shorter forms that fits (a value with fewer decimals); when none does, the
// shortest is cut and ends in an ellipsis ("Engine sp…"), so a text is never cut unmarked.
#pragma once

#include "sheet_colours.h"

#include "platform/device_context.h"
#include "platform/geometry.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zrk {

struct MappingBarBox {
    enum class Kind { Label, Field, Gap };
    Kind kind = Kind::Field;
    int32_t width = 0;
    std::u16string text;
    std::vector<std::u16string> shorter; // shorter forms of `text`, the most complete first
};

// Draws `boxes` left to right in `bar` with the font already selected; a box outside the bar
// is left out and text is clipped to its box.
void DrawMappingBarBoxes(platform::DeviceContext& dc, const SheetColours& colours,
                         const platform::Rect& bar, std::span<const MappingBarBox> boxes);

} // namespace zrk
