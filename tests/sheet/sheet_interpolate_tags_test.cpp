// Interpolation (of a selection, and between flagged cells), tags, clearing tags, copy, paste
// and undo, through keys, menu 210 and the sheet's popup menus. Every test runs on guarded
// host memory.
#include "sheet_edit_support.h"

#include "resources/command_ids.h"
#include "resources/sheet_popup_menus.h"

namespace zrk::test {
namespace {

namespace Key = platform::Key;
namespace C = CommandId;
namespace P = PopupCommandId;

// Two-byte cells on 0..6553.5: raw = value × 10.
EditSheet& Decimal(EditSheet& e) {
    e.map.host.scalemax = 6553.5f;
    e.map.host.precision = 1;
    e.map.host.deprecision = 1;
    return e;
}

// --- Interpolation --------------------------------------------------------------------------

// The four corners of the selection decide it: the edges run linearly between them and every
// column between its edge cells, so a bilinear ramp comes out exactly. Cells outside keep
// their values.
TEST(Interpolation, SelectionFillsBilinearlyFromItsCorners) {
    for (bool byKey : {true, false}) {
        EditSheet e(6, 5);
        Decimal(e);
        for (uint32_t x = 0; x < 6; ++x)
            for (uint32_t y = 0; y < 5; ++y)
                e.map.SetCell(x, y, 9999);
        auto corner = [&](uint32_t x, uint32_t y) {
            e.map.SetCell(x, y, 100 * (x - 1) + 500 * (y - 1));
        };
        corner(1, 1), corner(4, 1), corner(1, 3), corner(4, 3);
        e.Place(2, 2);
        e.Select(1, 1, 4, 3);
        EXPECT_TRUE(byKey ? e.Key(Key::F8) : e.Popup(P::Interpolate));
        for (uint32_t x = 0; x < 6; ++x)
            for (uint32_t y = 0; y < 5; ++y) {
                const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 3;
                const RawValue expected = inside ? 100 * (x - 1) + 500 * (y - 1) : 9999;
                EXPECT_EQ(e.map.Cell(x, y), expected) << x << ", " << y;
            }
        EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
        EXPECT_EQ(e.map.AllFlags(), std::vector<RawValue>(30, 0)) << "no flag is set";
        e.Command(C::Undo);
        EXPECT_EQ(e.map.Cell(2, 2), 9999u);
    }
}

// With only the cursor cell selected, F8 fills the runs between flagged cells of the whole map
// and marks each cell it wrote (the first anchor too, the second not).
TEST(Interpolation, SingleCellFillsBetweenTags) {
    EditSheet e(7, 3);
    Decimal(e);
    e.map.SetCell(1, 2, 100);
    e.map.SetCell(5, 2, 500);
    e.map.SetCell(3, 0, 777);
    e.map.SetFlags(1, 2, 0x01);
    e.map.SetFlags(5, 2, 0x01);
    e.Place(3, 0);
    EXPECT_TRUE(e.Command(C::Interpolate));
    for (uint32_t x = 1; x <= 5; ++x)
        EXPECT_EQ(e.map.Cell(x, 2), 100 * x) << x;
    for (uint32_t x = 1; x <= 4; ++x)
        EXPECT_EQ(e.map.Flags(x, 2), x == 1 ? 0x03u : 0x02u) << x;
    EXPECT_EQ(e.map.Flags(5, 2), 0x01u);
    EXPECT_EQ(e.map.Cell(3, 0), 777u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
    // The record took the whole map; the selection is the cursor cell again.
    ASSERT_EQ(e.sheet.UndoCount(), 1u);
    EXPECT_EQ(e.sheet.UndoList().front()->values.size(), 21u);
    EXPECT_EQ(e.view.selX1, 3u);
    EXPECT_EQ(e.view.selX2, 3u);
    e.KeyUp(Key::Letter('Z'), false, true);
    EXPECT_EQ(e.map.Cell(3, 2), 0u);
    EXPECT_EQ(e.map.Flags(3, 2), 0u);
}

TEST(Interpolation, NotWhileMappingByKeyOrMenu) {
    EditSheet e(7, 3);
    e.map.SetFlags(1, 0, 0x01);
    e.map.SetFlags(5, 0, 0x01);
    e.map.SetCell(5, 0, 500);
    e.view.mappingMode = 2;
    EXPECT_FALSE(e.Key(Key::F8));
    EXPECT_FALSE(e.Command(C::Interpolate));
    EXPECT_EQ(e.map.Cell(3, 0), 0u);
    EXPECT_TRUE(e.events.None());
}

// --- Tags -----------------------------------------------------------------------------------

// F9 and Tag Cell add the tag beside other flags, or clear the whole word of a tagged cell;
// the cell menu's Tag flips the tag alone. No event, no undo record.
TEST(Tags, ToggleAndFlip) {
    EditSheet e(4, 3);
    e.Place(2, 1);
    e.map.SetFlags(2, 1, 0x04);
    EXPECT_TRUE(e.Key(Key::F9));
    EXPECT_EQ(e.map.Flags(2, 1), 0x05u);
    EXPECT_TRUE(e.Popup(P::Tag));
    EXPECT_EQ(e.map.Flags(2, 1), 0x04u);
    EXPECT_TRUE(e.Popup(P::Tag));
    EXPECT_TRUE(e.Command(C::TagCell));
    EXPECT_EQ(e.map.Flags(2, 1), 0x00u);
    e.view.mappingMode = 3;
    EXPECT_TRUE(e.Key(Key::F9, true, true)) << "F9 tags while mapping, whatever is held";
    EXPECT_EQ(e.map.Flags(2, 1), 0x01u);
    EXPECT_TRUE(e.events.None());
    EXPECT_EQ(e.sheet.UndoCount(), 0u);
}

// Clear Tagged Cells clears every flag word of the map, leaves the selection as the cursor cell
// and can be undone as a whole.
TEST(Tags, ClearTaggedCellsClearsTheWholeMap) {
    struct Way {
        const char* name;
        std::function<bool(EditSheet&)> input;
    };
    const Way ways[] = {
        {"F3", [](EditSheet& e) { return e.Key(Key::F3); }},
        {"menu", [](EditSheet& e) { return e.Command(C::ClearTaggedCells); }},
        {"view menu", [](EditSheet& e) { return e.Popup(P::ClearTaggedCells); }},
    };
    for (const Way& way : ways) {
        EditSheet e(5, 4);
        e.map.SetFlags(0, 0, 0x01);
        e.map.SetFlags(4, 3, 0x81);
        e.Place(2, 2);
        e.Select(1, 1, 3, 3);
        EXPECT_TRUE(way.input(e)) << way.name;
        EXPECT_EQ(e.map.AllFlags(), std::vector<RawValue>(20, 0)) << way.name;
        EXPECT_EQ(e.view.selX1, 2u);
        EXPECT_EQ(e.view.selY2, 2u);
        EXPECT_TRUE(e.events.None());
        e.Command(C::Undo);
        EXPECT_EQ(e.map.Flags(0, 0), 0x01u) << way.name;
        EXPECT_EQ(e.map.Flags(4, 3), 0x81u) << way.name;
    }
}

TEST(Tags, F3OnlyWithoutShiftAndNotWhileMapping) {
    EditSheet e(4, 3);
    e.map.SetFlags(1, 1, 0x01);
    EXPECT_FALSE(e.Key(Key::F3, true));
    e.view.mappingMode = 1;
    EXPECT_FALSE(e.Key(Key::F3));
    EXPECT_EQ(e.map.Flags(1, 1), 0x01u);
}

// Clear Site Tags clears the flag words of the selection only.
TEST(Tags, ClearSiteTagsClearsTheSelection) {
    for (int32_t id : {P::ClearSiteTags, P::ClearSelectionSiteTags}) {
        EditSheet e(4, 3);
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 3; ++y)
                e.map.SetFlags(x, y, 0x21);
        e.Place(1, 1);
        e.Select(1, 0, 2, 1);
        EXPECT_TRUE(e.Popup(id));
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 3; ++y) {
                const bool selected = x >= 1 && x <= 2 && y <= 1;
                EXPECT_EQ(e.map.Flags(x, y), selected ? 0u : 0x21u) << x << ", " << y;
            }
        EXPECT_TRUE(e.events.None());
        EXPECT_FALSE(e.Popup(id)) << "nothing left to clear";
        e.Command(C::Undo);
        EXPECT_EQ(e.map.Flags(1, 0), 0u) << "the record was of the second, empty clear";
    }
}

// --- Copy and paste -------------------------------------------------------------------------

TEST(Clipboard, CopyPutsTheSelectionOnTheClipboard) {
    EditSheet e(5, 4);
    Decimal(e);
    e.map.SetCell(1, 2, 125);
    e.map.SetCell(3, 3, 7);
    e.Place(1, 2);
    e.Select(1, 2, 3, 3);
    EXPECT_FALSE(e.KeyUp(Key::Letter('C'), false, true)) << "nothing to repaint";
    EXPECT_EQ(e.site.Clipboard(), u"12.5\t0.0\t0.0\r\n0.0\t0.0\t0.7\r\n");
    e.site.SetClipboard(std::nullopt);
    e.Command(C::Copy);
    EXPECT_TRUE(e.site.Clipboard());
    e.site.SetClipboard(std::nullopt);
    e.Popup(P::Copy);
    EXPECT_TRUE(e.site.Clipboard());
    EXPECT_TRUE(e.events.None());
}

// A paste selects what it covers (held to the grid), saves that as the undo record and tells
// the host; fields beyond the map are dropped.
TEST(Clipboard, PasteSelectsWhatItCovers) {
    EditSheet e(5, 4);
    Decimal(e);
    e.map.SetCell(4, 3, 42);
    e.Place(3, 2);
    e.site.SetClipboard(u"1.5\t2\t9\r\n3\t4\t9\r\n5\t6\t9\r\n");
    EXPECT_TRUE(e.KeyUp(Key::Letter('V'), false, true));
    EXPECT_EQ(e.map.Cell(3, 2), 15u);
    EXPECT_EQ(e.map.Cell(4, 2), 20u);
    EXPECT_EQ(e.map.Cell(3, 3), 30u);
    EXPECT_EQ(e.map.Cell(4, 3), 40u);
    EXPECT_EQ(e.view.selX1, 3u);
    EXPECT_EQ(e.view.selY1, 2u);
    EXPECT_EQ(e.view.selX2, 4u);
    EXPECT_EQ(e.view.selY2, 3u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
    ASSERT_EQ(e.sheet.UndoCount(), 1u);
    EXPECT_EQ(e.sheet.UndoList().front()->values.size(), 4u);
    e.KeyUp(Key::Letter('Z'), false, true);
    EXPECT_EQ(e.map.Cell(4, 3), 42u);
    EXPECT_EQ(e.map.Cell(3, 2), 0u);
}

TEST(Clipboard, ClippedPasteWarnsOnce) {
    EditSheet e(4, 3);
    e.Place(0, 0);
    e.site.SetClipboard(u"500\t-1\r\n");
    EXPECT_TRUE(e.Popup(P::Paste));
    EXPECT_EQ(e.map.Cell(0, 0), 0xFFFFu);
    ASSERT_EQ(e.site.MessageBoxes().size(), 1u);
    EXPECT_EQ(e.site.MessageBoxes()[0].caption, u"Paste");
}

// Without text on the clipboard, with a busy clipboard, by key while mapping: nothing at all.
TEST(Clipboard, NothingToPaste) {
    EditSheet e(4, 3);
    e.Place(1, 1);
    e.Key(Key::Prior); // an undo record to keep
    e.events.Clear();
    EXPECT_FALSE(e.Command(C::Paste));
    e.site.SetClipboard(u"7\r\n");
    e.site.SetClipboardBusy(true);
    EXPECT_FALSE(e.KeyUp(Key::Letter('V'), false, true));
    e.site.SetClipboardBusy(false);
    e.view.mappingMode = 2;
    EXPECT_FALSE(e.KeyUp(Key::Letter('V'), false, true));
    EXPECT_FALSE(e.KeyUp(Key::Letter('C'), false, true));
    EXPECT_FALSE(e.KeyUp(Key::Letter('Z'), false, true));
    EXPECT_EQ(e.map.Cell(1, 1), 6u);
    EXPECT_TRUE(e.events.None());
    EXPECT_EQ(e.sheet.UndoCount(), 1u);
}

// What one control copies another pastes, text of any script included.
TEST(Clipboard, StringListRoundTrip) {
    EditSheet e(3, 2, 1);
    e.map.host.deformat = ValueFormat::StringList;
    e.map.host.units.clear();
    e.map.host.SetStrings(
        {{u"Aus", 0xFF, 0x00}, {u"Ein \u2713", 0xFF, 0x01}, {u"\u6e29\u5ea6", 0xFF, 0x02}});
    e.map.Describe();
    e.map.record->units = nullptr;
    e.map.SetCell(0, 0, 1);
    e.map.SetCell(1, 0, 2);
    e.Select(0, 0, 1, 0);
    e.KeyUp(Key::Letter('C'), false, true);
    e.Place(1, 1);
    EXPECT_TRUE(e.KeyUp(Key::Letter('V'), false, true));
    EXPECT_EQ(e.map.Cell(1, 1), 1u);
    EXPECT_EQ(e.map.Cell(2, 1), 2u);
}

} // namespace
} // namespace zrk::test
