// Typed entry through the cell edit box: opening the box (characters, double click, the cell
// menu's Edit...), its keys, every entry form on a selection, the clip question, and what the
// host hears. Every test runs on guarded host memory.
#include "sheet_edit_support.h"

#include "resources/edit_dialog_templates.h"
#include "resources/sheet_popup_menus.h"
#include "sheet/cell_entry.h"

namespace zrk::test {
namespace {

namespace Key = platform::Key;
namespace DialogResult = platform::DialogResult;
using platform::HeadlessDialog;

// A 6 × 5 map of two-byte cells on the scale 0..6553.5 with one decimal: raw = value × 10.
class Typing : public ::testing::Test {
protected:
    Typing() {
        e.map.host.scalemax = 6553.5f;
        e.map.host.precision = 1;
        e.map.host.deprecision = 1;
        e.Place(2, 3);
    }
    void Proceed() {
        e.site.QueueDialog([](HeadlessDialog& d) { d.Press(DialogResult::Ok); });
    }
    void Cancel() {
        e.site.QueueDialog([](HeadlessDialog& d) { d.Press(DialogResult::Cancel); });
    }

    EditSheet e{6, 5};
};

// The guards notice a write one cell past the map (here through a record that has lost its
// cell count), so that every editing test below would.
TEST(EditGuards, AWritePastTheMapIsNoticed) {
    EditSheet e(3, 2, 2);
    ASSERT_TRUE(e.map.GuardsIntact());
    e.map.record->ncells = nullptr;
    e.map.record->WriteRawCell(6, 0x1234);
    EXPECT_FALSE(e.map.GuardsIntact());
    e.map.record->WriteRawCell(6, 0xA5A5);
    EXPECT_TRUE(e.map.GuardsIntact());
}

TEST(CellEntryParse, FormsAndArguments) {
    using Op = CellEntry::Op;
    struct Case {
        std::u16string_view text;
        Op op;
        float value;
    };
    const Case cases[] = {
        {u"=12.5", Op::SetValue, 12.5f},   {u"=-3", Op::SetValue, -3.0f},
        {u"-5", Op::AddValue, -5.0f},      {u"+5", Op::AddValue, 5.0f},
        {u"-%10", Op::AddPercent, -10.0f}, {u"+%10", Op::AddPercent, 10.0f},
        {u"*2", Op::Multiply, 2.0f},       {u"*%50", Op::PercentOf, 50.0f},
        {u"/4", Op::Divide, 4.0f},         {u"/%50", Op::DividePercent, 50.0f},
        {u"%25", Op::PercentOf, 25.0f},    {u"12.5", Op::SetValue, 12.5f},
        {u".5", Op::SetValue, 0.5f},       {u"=abc", Op::SetValue, 0.0f},
        {u"7x", Op::SetValue, 7.0f},       {u"- 2", Op::AddValue, -2.0f},
    };
    for (const Case& c : cases) {
        const std::optional<CellEntry> entry = CellEntry::Parse(c.text);
        ASSERT_TRUE(entry) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(entry->op, c.op) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(entry->value, c.value) << std::string(c.text.begin(), c.text.end());
    }
    struct RawCase {
        std::u16string_view text;
        Op op;
        RawValue raw;
        int64_t bit;
    };
    const RawCase rawCases[] = {
        {u"#D42", Op::SetRaw, 42, 0},   {u"#d-2", Op::SetRaw, RawValue(-2), 0},
        {u"#h1f", Op::SetRaw, 0x1F, 0}, {u"#B101", Op::SetRaw, 5, 0},
        {u"^s3", Op::SetBit, 0, 3},     {u"^R7", Op::ClearBit, 0, 7},
    };
    for (const RawCase& c : rawCases) {
        const std::optional<CellEntry> entry = CellEntry::Parse(c.text);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->op, c.op);
        EXPECT_EQ(entry->raw, c.raw);
        EXPECT_EQ(entry->bit, c.bit);
    }
    const std::optional<CellEntry> text = CellEntry::Parse(u";On");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->op, Op::SetString);
    EXPECT_EQ(text->text, u"On");
}

// Nothing to do: empty, a prefix alone, # or ^ with another letter, and raw digits that are
// not digits of their base.
TEST(CellEntryParse, TextsThatAskForNothing) {
    for (std::u16string_view text :
         {u"",  u"=", u"=-", u"-",  u"+",    u"-%", u"+%", u"*",   u"*%", u"/",    u"/%",
          u"%", u"#", u"#D", u"#h", u"#X12", u"^",  u"^S", u"^Q3", u";",  u"#H1G", u"#B102"})
        EXPECT_FALSE(CellEntry::Parse(text)) << std::string(text.begin(), text.end());
}

// Each form on a cell holding 50.0 (raw 500): the written raw value, one event, one record.
TEST_F(Typing, EachFormOnTheSelection) {
    struct Case {
        std::u16string_view text;
        RawValue raw;
    };
    const Case cases[] = {
        {u"+%10", 550}, {u"-5", 450},    {u"-%10", 450},  {u"=12.5", 125}, {u"*2", 1000},
        {u"/4", 125},   {u"%25", 125},   {u"*%50", 250},  {u"/%50", 1000}, {u"/0", 500},
        {u"/%0", 500},  {u"#H1F", 0x1F}, {u"#d300", 300}, {u"#b101", 5},   {u"^S3", 508},
        {u"^r2", 496},  {u"^S16", 500},  {u"^S-1", 500},  {u"77", 770},    {u".5", 5},
        {u"=abc", 0},   {u"+ 1.5", 515},
    };
    for (const Case& c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        e.Select(1, 2, 3, 3);
        for (uint32_t x = 1; x <= 3; ++x)
            for (uint32_t y = 2; y <= 3; ++y)
                e.map.SetCell(x, y, 500);
        e.map.SetCell(0, 2, 500); // outside the selection
        e.events.Clear();
        EXPECT_TRUE(e.TypeEntry(c.text)) << name;
        EXPECT_FALSE(e.sheet.HasOpenEditBox()) << name;
        for (uint32_t x = 1; x <= 3; ++x)
            for (uint32_t y = 2; y <= 3; ++y)
                EXPECT_EQ(e.map.Cell(x, y), c.raw) << name << " at " << x << ", " << y;
        EXPECT_EQ(e.map.Cell(0, 2), 500u) << name;
        EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1}) << name;
        ASSERT_EQ(e.sheet.UndoCount(), 1u) << name;
        EXPECT_EQ(e.sheet.UndoList().front()->values.size(), 6u) << name;
        EXPECT_TRUE(e.site.Dialogs().empty()) << name;
    }
}

TEST_F(Typing, SetBitOnZeroGivesEight) {
    e.TypeEntry(u"^S3");
    EXPECT_EQ(e.map.Cell(2, 3), 8u);
}

TEST_F(Typing, UndoTakesTheEntryBack) {
    e.Select(0, 0, 2, 3); // 3 × 4 cells
    e.map.SetCell(1, 1, 123);
    e.map.SetFlags(1, 1, 0x04);
    e.TypeEntry(u"=20");
    ASSERT_EQ(e.sheet.UndoList().front()->values.size(), 12u);
    EXPECT_EQ(e.map.Cell(1, 1), 200u);
    EXPECT_TRUE(e.KeyUp(Key::Letter('Z'), false, true));
    EXPECT_EQ(e.map.Cell(1, 1), 123u);
    EXPECT_EQ(e.map.Flags(1, 1), 0x04u);
    EXPECT_EQ(e.map.Cell(2, 3), 0u);
}

// A value beyond the scale asks; Proceed stores the limit in every cell, Cancel (or no answer)
// leaves everything as it was and tells the host nothing.
TEST_F(Typing, OutOfRangeAsksBeforeClipping) {
    e.Select(1, 1, 3, 1);
    e.map.SetCell(2, 1, 40);
    const std::vector<RawValue> before = e.map.Cells();

    Cancel();
    EXPECT_TRUE(e.TypeEntry(u"=7000")); // the box closed
    ASSERT_EQ(e.site.Dialogs().size(), 1u);
    EXPECT_EQ(e.site.Dialogs()[0].templateId, kRangeDialogId);
    EXPECT_EQ(e.site.Dialogs()[0].caption, u"Value Out-Of-Range");
    EXPECT_EQ(e.map.Cells(), before);
    EXPECT_TRUE(e.events.None());
    EXPECT_EQ(e.sheet.UndoCount(), 0u);

    e.TypeEntry(u"=-1"); // no answer queued: the dialog closes as Cancel
    EXPECT_EQ(e.map.Cells(), before);
    EXPECT_TRUE(e.events.None());

    Proceed();
    e.TypeEntry(u"=7000");
    for (uint32_t x = 1; x <= 3; ++x)
        EXPECT_EQ(e.map.Cell(x, 1), 0xFFFFu);
    EXPECT_EQ(e.map.Cell(0, 1), 0u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
}

// While the clip question is open the box is already gone: the window's loss of focus, which
// commits an open box, finds nothing to commit a second time.
TEST_F(Typing, TheQuestionCannotCommitTheEntryAgain) {
    bool committedAgain = true;
    e.site.QueueDialog([&](HeadlessDialog& d) {
        committedAgain = e.sheet.EditBoxEnterOrEscape(Key::Return);
        d.Press(DialogResult::Ok);
    });
    e.TypeEntry(u"=7000");
    EXPECT_FALSE(committedAgain);
    EXPECT_EQ(e.site.Dialogs().size(), 1u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
    EXPECT_EQ(e.map.Cell(2, 3), 0xFFFFu);
}

// A raw value beyond the cell's width asks too; on an inverted scale the values still clip at
// the scale's ends.
TEST_F(Typing, RawAndInvertedClipsAsk) {
    Proceed();
    e.TypeEntry(u"#H12345");
    EXPECT_EQ(e.map.Cell(2, 3), 0xFFFFu);
    e.map.host.scalemin = 100.0f;
    e.map.host.scalemax = 0.0f;
    Proceed();
    e.TypeEntry(u"=150");
    EXPECT_EQ(e.map.Cell(2, 3), 0u) << "150 clips to the top of the scale, raw 0";
    EXPECT_EQ(e.site.Dialogs().size(), 2u);
}

TEST_F(Typing, EscapeAndEmptyEntriesChangeNothing) {
    e.map.SetCell(2, 3, 500);
    for (std::u16string_view text : {u"=", u"#X5", u"^Q1", u"#H1G", u";", u"+%"}) {
        EXPECT_TRUE(e.TypeEntry(text));
        EXPECT_FALSE(e.sheet.HasOpenEditBox());
    }
    EXPECT_TRUE(e.TypeEntry(u"=12", Key::Escape));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
    EXPECT_EQ(e.map.Cell(2, 3), 500u);
    EXPECT_TRUE(e.events.None());
    EXPECT_EQ(e.sheet.UndoCount(), 0u);
    EXPECT_TRUE(e.site.Dialogs().empty());
}

// The string-list form: the entry named (in any case) sets the bits of its mask; a name that
// is in no entry changes nothing and asks nothing.
TEST(TypingStrings, StringListEntries) {
    EditSheet e(4, 3, 1);
    e.map.host.deformat = ValueFormat::StringList;
    e.map.host.SetStrings({{u"Off", 0x01, 0x00}, {u"On", 0x01, 0x01}});
    e.map.Describe();
    e.Place(1, 1);
    e.map.SetCell(1, 1, 0x10);
    e.TypeEntry(u";ON");
    EXPECT_EQ(e.map.Cell(1, 1), 0xFFu);
    e.TypeEntry(u";off");
    EXPECT_EQ(e.map.Cell(1, 1), 0xFEu);
    e.events.Clear();
    e.TypeEntry(u";bogus");
    EXPECT_EQ(e.map.Cell(1, 1), 0xFEu);
    EXPECT_TRUE(e.events.None());
    EXPECT_TRUE(e.site.Dialogs().empty());
}

// Signed and pre-scaled cells: values go through their scale; raw entries take stored bits.
TEST(TypingMapKinds, SignedAndPreScaledCells) {
    EditSheet s(3, 2, 1);
    s.map.host.psigned = 1;
    s.map.host.scalemin = -128.0f;
    s.map.host.scalemax = 127.0f;
    s.Place(1, 0);
    s.TypeEntry(u"=-1");
    EXPECT_EQ(s.map.Cell(1, 0), 0xFFu);
    s.TypeEntry(u"+3");
    EXPECT_EQ(s.map.Cell(1, 0), 0x02u);
    s.TypeEntry(u"#D254");
    EXPECT_EQ(s.map.Cell(1, 0), 0xFEu);

    EditSheet p(3, 2, 2);
    p.map.host.prescale = 1;
    p.map.host.prescalemin = 1000;
    p.map.host.prescalemax = 2000;
    p.Place(0, 1);
    p.TypeEntry(u"=50");
    EXPECT_EQ(p.map.Cell(0, 1), 1500u);
    p.site.QueueDialog([](HeadlessDialog& d) { d.Press(DialogResult::Ok); });
    p.TypeEntry(u"#D2500");
    EXPECT_EQ(p.map.Cell(0, 1), 2000u) << "clipped to the pre-scale top";
}

TEST(TypingMapKinds, FourByteCellsAndOneAxis) {
    EditSheet e(5, 0, 4);
    e.map.host.scalemax = 1000.0f;
    e.map.host.deprecision = 0;
    e.Place(3, 0);
    e.Select(2, 0, 4, 0);
    e.TypeEntry(u"#HDEADBEEF");
    for (uint32_t x = 2; x <= 4; ++x)
        EXPECT_EQ(e.map.Cell(x, 0), 0xDEADBEEFu);
    EXPECT_EQ(e.map.Cell(1, 0), 0u);
    e.TypeEntry(u"=1000");
    EXPECT_EQ(e.map.Cell(3, 0), 0xFFFFFFFFu);
}

// --- Opening the box and its keys ---------------------------------------------------------------

TEST_F(Typing, ACharacterOpensTheBoxOverTheCursorCell) {
    EXPECT_FALSE(e.Char(u'a'));
    EXPECT_FALSE(e.Char(u' '));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
    for (char16_t c : std::u16string_view(u"0123456789-+=.%#;^*/")) {
        EXPECT_TRUE(e.Char(c));
        ASSERT_TRUE(e.CellBox());
        EXPECT_EQ(e.CellBox()->text, std::u16string(1, c));
    }
    const auto* box = e.CellBox();
    const platform::Rect& cells = e.sheet.Layout().cellAreaRect;
    const SheetMetrics& m = e.sheet.Metrics();
    const int32_t left = cells.left + 2 * m.cellWidth;
    const int32_t top = cells.top + 3 * m.cellHeight;
    EXPECT_EQ(box->rect,
              (platform::Rect{left + 1, top + 1, left + m.cellWidth, top + m.cellHeight}));
    EXPECT_EQ(box->font, CZRKSpreadSheet::kEditFont);
    EXPECT_TRUE(box->caretAtEnd);
    EXPECT_TRUE(box->focused);
    EXPECT_TRUE(box->style.forwardArrows);
    EXPECT_EQ(box->style.background, platform::Colour::Rgb(0, 0, 127));
    EXPECT_EQ(box->style.text, platform::Colour::Rgb(255, 255, 255));
    EXPECT_TRUE(e.events.None());
}

// A double click shows the cell's text in the sheet's format with the entry decimals, all
// selected; the cell menu's Edit... opens the box empty.
TEST_F(Typing, DoubleClickAndEditShowTheCellOrNothing) {
    e.map.SetCell(2, 3, 500);
    EXPECT_TRUE(e.DoubleClick(e.CellPoint(2, 3)));
    ASSERT_TRUE(e.CellBox());
    EXPECT_EQ(e.CellBox()->text, u"50.0");
    EXPECT_TRUE(e.CellBox()->allSelected);
    e.view.sheetFormat = 2;
    e.DoubleClick(e.CellPoint(2, 3));
    EXPECT_EQ(e.CellBox()->text, u"01F4");
    EXPECT_TRUE(e.Popup(PopupCommandId::Edit));
    EXPECT_EQ(e.CellBox()->text, u"");
    EXPECT_FALSE(e.CellBox()->allSelected);
    EXPECT_FALSE(e.CellBox()->caretAtEnd);
}

// The box opens on a visible cursor: a cursor scrolled out of view is scrolled back first.
TEST(TypingBox, OpeningScrollsTheCursorIntoView) {
    EditSheet e(20, 30);
    e.Place(12, 20);
    e.Char(u'1');
    const auto& s = e.sheet.Scroll();
    EXPECT_LE(s.firstVisibleColumn, 11u);
    EXPECT_GE(s.lastVisibleColumn, 13u);
    const platform::Rect& cells = e.sheet.Layout().cellAreaRect;
    const int32_t left =
        cells.left + int32_t(12 - s.firstVisibleColumn) * e.sheet.Metrics().cellWidth;
    EXPECT_EQ(e.CellBox()->rect.left, left + 1);
}

TEST_F(Typing, OneBoxAtATimeAndItsKeys) {
    e.Char(u'7');
    EXPECT_TRUE(e.sheet.HasOpenEditBox());
    EXPECT_FALSE(e.BoxPage(Key::Prior)) << "a cell box ignores the page keys";
    EXPECT_TRUE(e.sheet.HasOpenEditBox());
    e.site.TypeInEditBox(CZRKSpreadSheet::kCellEditBoxId, u"77");
    e.Char(u'3'); // a new box throws the first away unapplied
    EXPECT_EQ(e.CellBox()->text, u"3");
    EXPECT_EQ(e.map.Cell(2, 3), 0u);
    // Any key but Escape commits as Enter (the window's destroy, a click on the box's frame).
    EXPECT_TRUE(e.BoxKey(0));
    EXPECT_EQ(e.map.Cell(2, 3), 30u);
    EXPECT_FALSE(e.BoxKey(Key::Return)) << "no box is open";

    e.Char(u'9');
    EXPECT_FALSE(e.sheet.ScrollHorizontal(platform::ScrollCode::LineLeft, 0));
    EXPECT_FALSE(e.sheet.HasOpenEditBox()) << "a scroll notification discards the box";
    EXPECT_EQ(e.map.Cell(2, 3), 30u);
}

// Nothing opens while mapping; a box opened before mapping started still commits, and the
// host hears of it.
TEST_F(Typing, MappingBlocksOpeningButNotCommitting) {
    e.view.mappingMode = 2;
    EXPECT_FALSE(e.Char(u'5'));
    EXPECT_FALSE(e.DoubleClick(e.CellPoint(2, 3)));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
    e.view.mappingMode = 0;
    e.Char(u'5');
    e.view.mappingMode = 1;
    e.BoxKey(Key::Return);
    EXPECT_EQ(e.map.Cell(2, 3), 50u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
}

TEST(TypingBox, NothingWithoutAWindowOrAMap) {
    EditSheet e(4, 3);
    e.owner.site = nullptr;
    EXPECT_FALSE(e.Char(u'5'));
    e.owner.site = &e.site;
    e.sheet.SetMap(nullptr, true);
    EXPECT_FALSE(e.Char(u'5'));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
}

} // namespace
} // namespace zrk::test
