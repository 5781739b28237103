// SheetMetrics: the spreadsheet's layout sizes in pixels, reset before every paint from the
// normal or the BigMap table (BigMap doubles everything but the scroll bars and the gaps
// between the headers and the cells). The widest-text rule of the paint may then widen or
// heighten the cells.
#pragma once

#include <cstdint>

namespace zrk {

struct SheetMetrics {
    uint16_t cellWidth = 46;
    uint16_t cellHeight = 17;
    uint16_t mappingBarHeight = 20;
    uint16_t columnHeaderHeight = 20;
    uint16_t rowHeaderWidth = 55;
    uint16_t hScrollHeight = 12;
    uint16_t vScrollWidth = 12;
    uint16_t headerGapY = 2;
    uint16_t headerGapX = 3;
    // Mapping bar boxes: the group label ("X", "Y", "Z", "+"), a parameter's name, a value,
    // a break-point value, a short word or unit, the site position, and the shadow-filled gap
    // between two groups.
    uint16_t barLabelWidth = 15;
    uint16_t barNameWidth = 46;
    uint16_t barPositionWidth = 32;
    uint16_t barValueWidth = 40;
    uint16_t barWordWidth = 30;
    uint16_t barGapWidth = 6;

    static SheetMetrics Normal();
    static SheetMetrics BigMap();
    static SheetMetrics ForMode(bool bigMap) { return bigMap ? BigMap() : Normal(); }

    bool operator==(const SheetMetrics&) const = default;
};

} // namespace zrk
