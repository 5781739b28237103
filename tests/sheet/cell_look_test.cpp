// The cell colour rule: its steps in their override order and the modes that switch them off.
#include "sheet/cell_look.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zrk {
namespace {

using platform::Colour;

// Every expected pair below is built from the sheet's initial palette, so the cases follow any
// change to it.
const SheetColours kColours = SheetColours::Initial();
const CellColourPair kOrdinary{kColours.cellBack, kColours.cellText};
const CellColourPair kLine{kColours.lineBack, kColours.lineText};
const CellColourPair kSelected{kColours.selBack, kColours.selText};
const CellColourPair kCursor{kColours.cursorBack, kColours.cursorText};
// The pair for a cursor inside a zone when ssMode is 0x10, as its case shows.
const CellColourPair kCursorSwapped{kColours.highlight, kColours.darkShadow};
const CellColourPair kZone{Colour(0x123456), Colour(0x654321)};
constexpr Colour kBlack{0};
constexpr Colour kWhite{0xFFFFFF};

// Cases start from a two-dimensional map, where current-line and zone colours apply; map2D is set
// to false case by case.
CellFacts Facts2D() {
    CellFacts f;
    f.map2D = true;
    return f;
}

struct LookCase {
    std::string name;
    CellFacts facts;
    CellColourPair expected;
};

// gtest uses this PrintTo to show a failing parameter by its name instead of its bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class CellLookTable : public ::testing::TestWithParam<LookCase> {};

// Only the colour pair is compared. No stripe is expected because no table case sets liveWeight,
// and the mapping test below shows a stripe only for a shaded cell.
TEST_P(CellLookTable, Colours) {
    const LookCase& c = GetParam();
    CellLook look = ChooseCellLook(kColours, c.facts);
    EXPECT_EQ(look.colours.back, c.expected.back);
    EXPECT_EQ(look.colours.text, c.expected.text);
    EXPECT_FALSE(look.stripe) << "stripes belong to mapping only";
}

std::vector<LookCase> LookCases() {
    std::vector<LookCase> cases;
    // add starts each case from Facts2D and then applies edit, so a case lists only the facts it
    // changes.
    auto add = [&](std::string name, auto edit, CellColourPair expected) {
        CellFacts f = Facts2D();
        edit(f);
        cases.push_back({std::move(name), f, expected});
    };
    // Override order traced by these cases, lowest first: ordinary, current line, selection, flag
    // colours, cursor, zone.
    add(
        "Ordinary", [](CellFacts&) {}, kOrdinary);
    add(
        "CurrentLine", [](CellFacts& f) { f.onCurrentLine = true; }, kLine);
    // The comma operator assigns both fields in order within one expression statement, the form
    // the edits below use.
    add(
        "CurrentLineNotIn1D", [](CellFacts& f) { f.map2D = false, f.onCurrentLine = true; },
        kOrdinary);
    add(
        "SelectionOverLine", [](CellFacts& f) { f.onCurrentLine = f.inSelection = true; },
        kSelected);
    // Combined bits get colours of their own: 0xC0 and 0x03 match neither bit alone, and with
    // every bit set (0xFF) one colour wins.
    add("Interpolated", [](CellFacts& f) { f.flags = 0x02; }, {Colour(0xFFFF00), kBlack});
    add("Host80", [](CellFacts& f) { f.flags = 0x80; }, {Colour(0xFF3F3F), kBlack});
    add("Host40", [](CellFacts& f) { f.flags = 0x40; }, {Colour(0x3F3FFF), kBlack});
    add("Host40And80", [](CellFacts& f) { f.flags = 0xC0; }, {Colour(0x9F3F9F), kBlack});
    add("TaggedAndInterpolatedIsMagenta", [](CellFacts& f) { f.flags = 0x03; },
        {Colour(0xFF00FF), kBlack});
    add("Mode4Hit", [](CellFacts& f) { f.flags = 0x21; }, {Colour(0x007F00), kBlack});
    add("Mapped", [](CellFacts& f) { f.flags = 0x29; }, {Colour(0x00FF00), kBlack});
    add("LogHitWinsOverAll", [](CellFacts& f) { f.flags = 0xFF; }, {Colour(0x00FFFF), kBlack});
    // Bit 0x10 alone draws nothing and leaves the ordinary pair; FlagColours(0x10, true) below
    // shows the same.
    add(
        "BreakPointBitIsNotDrawn", [](CellFacts& f) { f.flags = 0x10; }, kOrdinary);
    // In a selection, flag 0x01 drops from 0xFF00FF (shown unselected by the mapping case) to
    // 0x7F007F with white text, while 0x20 keeps black text.
    add("SelectedTagged", [](CellFacts& f) { f.flags = 0x01, f.inSelection = true; },
        {Colour(0x7F007F), kWhite});
    add("SelectedMode4HitKeepsBlackText",
        [](CellFacts& f) { f.flags = 0x20, f.inSelection = true; }, {Colour(0x003F00), kBlack});
    add("SelectedLogHit", [](CellFacts& f) { f.flags = 0x04, f.inSelection = true; },
        {Colour(0x007F7F), kWhite});
    add(
        "CursorOverFlagsAndSelection",
        [](CellFacts& f) { f.flags = 0x04, f.inSelection = f.atCursor = true; }, kCursor);
    add(
        "ZoneOverCursorAndFlags",
        [](CellFacts& f) { f.flags = 0x04, f.atCursor = true, f.zone = kZone; }, kZone);
    add(
        "ZoneOverSelection", [](CellFacts& f) { f.inSelection = true, f.zone = kZone; }, kZone);
    // With ssMode 0x10, a cursor inside a zone takes the highlight/darkShadow pair instead of
    // being covered by the zone. Outside a zone the cursor keeps its usual pair, and a zone away
    // from the cursor is unchanged.
    add(
        "CursorInZoneKeepsSwappedLookWithSsMode10",
        [](CellFacts& f) { f.atCursor = true, f.zone = kZone, f.ssMode = 0x10; }, kCursorSwapped);
    add(
        "CursorOutsideZoneWithSsMode10", [](CellFacts& f) { f.atCursor = true, f.ssMode = 0x10; },
        kCursor);
    add(
        "ZoneWithSsMode10NotAtCursor", [](CellFacts& f) { f.zone = kZone, f.ssMode = 0x10; },
        kZone);
    add(
        "ZonesNotIn1D", [](CellFacts& f) { f.map2D = false, f.zone = kZone; }, kOrdinary);
    // In one dimension zones and the current line are ignored; ssMode 0x01 hides the cursor while
    // 0x10 leaves it. In two dimensions ssMode 0x01 does not hide it.
    add(
        "Cursor1DNormalView", [](CellFacts& f) { f.map2D = false, f.atCursor = true; }, kCursor);
    add(
        "Cursor1DSsMode10",
        [](CellFacts& f) { f.map2D = false, f.atCursor = true, f.ssMode = 0x10; }, kCursor);
    add(
        "Cursor1DHiddenBySsMode",
        [](CellFacts& f) { f.map2D = false, f.atCursor = true, f.ssMode = 0x01; }, kOrdinary);
    add(
        "Cursor2DIgnoresSsMode", [](CellFacts& f) { f.atCursor = true, f.ssMode = 0x01; }, kCursor);
    // Mapping ignores current line, selection and cursor, so flag colours take their unselected
    // pairs; zones still apply.
    add(
        "MappingDropsLineSelectionCursor",
        [](CellFacts& f) { f.mapping = true, f.onCurrentLine = f.inSelection = f.atCursor = true; },
        kOrdinary);
    add("MappingUsesUnselectedFlagColours",
        [](CellFacts& f) { f.mapping = true, f.inSelection = true, f.flags = 0x01; },
        {Colour(0xFF00FF), kBlack});
    add(
        "MappingKeepsZones", [](CellFacts& f) { f.mapping = true, f.zone = kZone; }, kZone);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sheet, CellLookTable, ::testing::ValuesIn(LookCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CellLook, LiveShadingRunsFromBlueToWhite) {
    struct Case {
        float weight;
        Colour back;
        Colour text;
    };
    const Case cases[] = {
        {1.0f, Colour(0xFF0000), kWhite},  // g = 0: pure blue (0x00BBGGRR)
        {0.5f, Colour(0xFF7F7F), kBlack},  // g = 127.5 truncated to 127: black text
        {0.51f, Colour(0xFF7C7C), kWhite}, // g = 124
        {0.0f, Colour(0xFFFFFF), kBlack},  {-3.0f, Colour(0xFFFFFF), kBlack}, // held to 0..1
        {7.0f, Colour(0xFF0000), kWhite},
    };
    for (const Case& c : cases) {
        CellColourPair shade = LiveShading(c.weight);
        EXPECT_EQ(shade.back, c.back) << c.weight;
        EXPECT_EQ(shade.text, c.text) << c.weight;
    }
}

// With mapping and a live weight, an ordinary cell takes the shade. A cell whose flag or zone
// colour the shade replaces keeps that colour as its stripe.
TEST(CellLook, MappingShadesAndStripesTheReplacedColour) {
    CellFacts f = Facts2D();
    f.mapping = true;
    f.liveWeight = 1.0f;
    CellLook plain = ChooseCellLook(kColours, f);
    EXPECT_EQ(plain.colours, (CellColourPair{Colour(0xFF0000), kWhite}));
    EXPECT_FALSE(plain.stripe) << "an ordinary cell gets no stripe";

    f.flags = 0x08;
    CellLook mapped = ChooseCellLook(kColours, f);
    EXPECT_EQ(mapped.colours.back, Colour(0xFF0000));
    EXPECT_EQ(mapped.stripe, Colour(0x00FF00));

    f.flags = 0;
    f.zone = kZone;
    EXPECT_EQ(ChooseCellLook(kColours, f).stripe, kZone.back);

    f.liveWeight.reset(); // not next to the live point: the zone stays, unshaded
    EXPECT_EQ(ChooseCellLook(kColours, f), (CellLook{kZone, std::nullopt}));

    f.mapping = false; // a weight outside mapping is ignored
    f.liveWeight = 1.0f;
    EXPECT_EQ(ChooseCellLook(kColours, f), (CellLook{kZone, std::nullopt}));
}

// FlagColours gives nothing when no drawn bit is set, selected or not, and ignores 0x10 when other
// bits are present.
TEST(CellLook, FlagColoursWithoutDrawnBits) {
    EXPECT_FALSE(FlagColours(0x00, false));
    EXPECT_FALSE(FlagColours(0x10, true));
    EXPECT_EQ(FlagColours(0x10 | 0x02, false), (CellColourPair{Colour(0xFFFF00), kBlack}));
}

} // namespace
} // namespace zrk
