// The colour rule of one spreadsheet cell. The steps run in a fixed order and each later step
// overrides the earlier ones: ordinary cell, current line, selection, flag bits, cursor, zone,
// and, while mapping, the live-point shading with a stripe of the colour it replaced.
#pragma once

#include "sheet_colours.h"

#include "platform/colour.h"

#include <cstdint>
#include <optional>

namespace zrk {

struct CellColourPair {
    platform::Colour back;
    platform::Colour text;
    bool operator==(const CellColourPair&) const = default;
};

// What is known about a cell when it is drawn; the rule decides what applies in which mode.
struct CellFacts {
    bool map2D = false;
    bool mapping = false; // mappingMode is not 0
    uint16_t ssMode = 0;
    bool onCurrentLine = false; // on the line of the second cursor pair, by the row/column view
    bool inSelection = false;
    bool atCursor = false;
    uint64_t flags = 0;                 // the cell's flag word
    std::optional<CellColourPair> zone; // the first zone containing the cell
    std::optional<float> liveWeight;    // 0..1 for the cells next to the live point
};

struct CellLook {
    CellColourPair colours;
    // While mapping, a shaded cell whose colour was not the ordinary one keeps a stripe of it.
    std::optional<platform::Colour> stripe;
    bool operator==(const CellLook&) const = default;
};

CellLook ChooseCellLook(const SheetColours& colours, const CellFacts& facts);

// The flag-word colours alone (later rows of the table win); none when no drawn bit is set.
std::optional<CellColourPair> FlagColours(uint64_t flags, bool selected);

// The blue shading of a cell next to the live point: weight 1 is pure blue, 0 white.
CellColourPair LiveShading(float weight);

} // namespace zrk
