/*
 * Picks the two colours of a spreadsheet cell from what is known about it. ChooseCellLook starts
 * from the sheet's ordinary colours and lets each later step replace the pair. FlagColours scans a
 * fixed table of flag rows, and LiveShading takes over while mapping for a cell next to the live
 * point.
 */
#include "cell_look.h"

#include "model/ss_mode.h"
#include "model/zrk_cell_types.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zrk {

using platform::Colour;

namespace {

// A row applies when the looked-at bits of the flag word equal required exactly.
struct FlagRow {
    uint64_t bits;     // bits looked at
    uint64_t required; // their value for the row to apply
    CellColourPair normal;
    CellColourPair selected;
};

constexpr Colour kBlack{0x000000};
constexpr Colour kWhite{0xFFFFFF};
// With both host marks set only the fourth row matches, since each single-mark row requires the
// other bit clear.
constexpr uint64_t kHostBoth = CellFlag::HostMark40 | CellFlag::HostMark80;

// In drawing order: a later row overrides an earlier one, so a log hit wins over all the
// others and interpolation loses to all.
constexpr std::array<FlagRow, 8> kFlagRows{{
    {CellFlag::Interpolated,
     CellFlag::Interpolated,
     {Colour(0xFFFF00), kBlack},
     {Colour(0x7F7F00), kWhite}},
    {kHostBoth, CellFlag::HostMark80, {Colour(0xFF3F3F), kBlack}, {Colour(0x7F1F1F), kWhite}},
    {kHostBoth, CellFlag::HostMark40, {Colour(0x3F3FFF), kBlack}, {Colour(0x1F1F7F), kWhite}},
    {kHostBoth, kHostBoth, {Colour(0x9F3F9F), kBlack}, {Colour(0x4F1F4F), kWhite}},
    {CellFlag::Tagged, CellFlag::Tagged, {Colour(0xFF00FF), kBlack}, {Colour(0x7F007F), kWhite}},
    {CellFlag::MappingHit,
     CellFlag::MappingHit,
     {Colour(0x007F00), kBlack},
     {Colour(0x003F00), kBlack}},
    {CellFlag::Mapped, CellFlag::Mapped, {Colour(0x00FF00), kBlack}, {Colour(0x007F00), kWhite}},
    {CellFlag::LogHit, CellFlag::LogHit, {Colour(0x00FFFF), kBlack}, {Colour(0x007F7F), kWhite}},
}};

bool CursorDrawnIn1D(uint16_t ssMode) {
    return SsMode::ShowsLineMarkers(ssMode);
}

bool ShowsCursor(const CellFacts& f) {
    if (f.mapping || !f.atCursor)
        return false;
    return f.map2D || CursorDrawnIn1D(f.ssMode);
}

} // namespace

std::optional<CellColourPair> FlagColours(uint64_t flags, bool selected) {
    std::optional<CellColourPair> result;
    // Every row is tested and the last match kept, so with Mapped and LogHit both set the log-hit
    // colours win.
    for (const auto& row : kFlagRows)
        if ((flags & row.bits) == row.required)
            result = selected ? row.selected : row.normal;
    return result;
}

CellColourPair LiveShading(float weight) {
    float w = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
    // Weight 0.5 gives g = 127 (127.5 truncated) and black text; weight 0.6 gives g = 102 and
    // white text.
    auto g = uint8_t((1.0f - w) * 255.0f); // truncated
    return {Colour::Rgb(g, g, 255), g < 127 ? kWhite : kBlack};
}

CellLook ChooseCellLook(const SheetColours& colours, const CellFacts& f) {
    CellColourPair c{colours.cellBack, colours.cellText};
    // While mapping, selection, the current line and the cursor are not shown; flag colours still
    // are.
    bool selected = f.inSelection && !f.mapping;
    if (f.map2D && !f.mapping && f.onCurrentLine)
        c = {colours.lineBack, colours.lineText};
    if (selected)
        c = {colours.selBack, colours.selText};
    if (auto flagged = FlagColours(f.flags, selected))
        c = *flagged;
    bool cursor = ShowsCursor(f);
    if (cursor)
        c = {colours.cursorBack, colours.cursorText};
    if (f.map2D && f.zone) {
        // On a zone, in arrows-and-pages mode, the cursor stays visible by swapping the cursor
        // colours; otherwise the zone colours cover it.
        bool keepCursorLook = cursor && (f.ssMode & SsMode::ArrowsAndPages);
        c = keepCursorLook ? CellColourPair{colours.cursorText, colours.cursorBack} : *f.zone;
    }
    CellLook look{c, std::nullopt};
    if (!f.mapping || !f.liveWeight)
        return look;
    look.colours = LiveShading(*f.liveWeight);
    // The stripe keeps the colour the shading replaced, unless that was the ordinary cell
    // background.
    if (c.back != colours.cellBack)
        look.stripe = c.back;
    return look;
}

} // namespace zrk
