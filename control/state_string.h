// The state string: the control's view settings and the graph's viewing limits as one short
// text of entries "key:value;" that a host saves and hands back, often to a new control.
//
//   h1:0.000000;h2:15.000000;v1:...;d2:100.000000;3d:0;lm:0;sp:0.520000;mf:0;md:0;bm:0;dh:1;dv:0;
//
// Reals are written "%f" (six decimals, '.' in every locale), integers "%d", flags 1 or 0. The
// reader keeps the stored texts' quirks: tokens end at ';' or after a line feed (the line
// feed stays in the value, so "bm:1\n" reads as false), keys are case-sensitive, tokens
// shorter than four characters are skipped, values that do not convert read as 0, a repeated
// key takes its last value, and x1:, y1:, x2:, y2: are read and discarded.
//
// Values that would break the layout are not stored: a layout position, display-lines mode or
// sheet format whose low 8 bits lie outside 0..3, and a split fraction outside 0..1, leave the
// field as it was (the entry is skipped like a malformed one).
#pragma once

#include "graph/graph_viewing_limits.h"
#include "model/view_state.h"

#include <string>
#include <string_view>

namespace zrk {

// The text for the settings in `view` and, when there is a graph, its current limits.
std::u16string WriteStateString(const ViewState& view, const GraphViewingLimits* limits);

// Applies `text` to `view` and, when there is a graph, to its current limits. Changes only the
// fields the text names.
void ApplyStateString(std::u16string_view text, ViewState& view, GraphViewingLimits* limits);

} // namespace zrk
