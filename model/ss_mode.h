// The display-restriction word a host sets with "set ss mode": owned by the control, read by both
// views. 0 is the normal view. Any other word shows one view alone without the splitter and
// suppresses the views' cursor and marker drawing; the bits below qualify that.
#pragma once

#include <cstdint>

namespace zrk::SsMode {

// The mouse, characters and key-ups are ignored (key-downs still lose their default handling).
constexpr uint16_t BlocksInput = 0x01;
// The view shown alone is the graph (clear: the spreadsheet).
constexpr uint16_t GraphAlone = 0x02;
// The arrows and Page Up/Down pass to the views with fixed modifiers, and the cursor and the
// line markers stay drawn.
constexpr uint16_t ArrowsAndPages = 0x10;
// The cursor (current cell, current header, strip value) stays drawn.
constexpr uint16_t KeepsCursor = 0x20;

constexpr bool IsNormal(uint16_t word) {
    return word == 0;
}
// The current cell's marks (pressed header, current-cell marker, the strip's value) are drawn.
constexpr bool ShowsCurrentCell(uint16_t word) {
    return word == 0 || (word & (ArrowsAndPages | KeepsCursor)) != 0;
}
// The graph's line markers and the one-axis map's cursor cell are drawn.
constexpr bool ShowsLineMarkers(uint16_t word) {
    return word == 0 || (word & ArrowsAndPages) != 0;
}

} // namespace zrk::SsMode
