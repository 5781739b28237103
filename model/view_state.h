// ViewState: the view settings the control owns and shares by reference with the spreadsheet
// and the graph. A change made by one view is seen by the other at its next paint, and by the
// state string. Plain values with their start values; nothing else.
#pragma once

#include <cstdint>

namespace zrk {

// Where the graph and the spreadsheet go (ViewState::layoutPosition; F6 steps through them).
// A stored value outside these keeps the areas of the last layout.
enum class LayoutPosition : uint8_t {
    GraphAbove = 0,
    SheetAbove = 1,
    GraphOnly = 2,
    SheetOnly = 3
};

struct ViewState {
    // Cursor cell (column, row) and the second cursor pair that moves in step with it; the
    // current line is drawn from the second pair.
    uint32_t cursorX = 0;
    uint32_t cursorY = 0;
    uint32_t cursor2X = 0;
    uint32_t cursor2Y = 0;
    uint8_t rowColumnView = 0; // 0: a line is a row; 1: a line is a column
    // Selection rectangle, both ends included.
    uint32_t selX1 = 0;
    uint32_t selX2 = 0;
    uint32_t selY1 = 0;
    uint32_t selY2 = 0;
    float splitFraction = 0.52f; // fraction of the height above the splitter bar
    uint8_t graph3D = 0;
    uint8_t displayLines = 0;   // 0..3
    uint8_t sheetFormat = 0;    // 0..3
    uint8_t layoutPosition = 0; // a LayoutPosition
    uint16_t mappingMode = 0;   // 0 off; 1..4 while the host maps
    uint8_t splitManual = 0;
    uint8_t splitterDragging = 0;
    uint8_t bigMap = 0;
    uint8_t horizontalIndexed = 1;
    uint8_t verticalIndexed = 0;
};

} // namespace zrk
