// Axis break-points and axis lines: the axis edit box (Ctrl+I, menu, double click on a
// heading), its checks and dialogs, its page keys; Insert and Delete Axis Line with their
// dialogs; the line move itself, with and without announcement. Every test runs on guarded
// host memory, the break-point tables included.
#include "sheet_edit_support.h"

#include "resources/command_ids.h"
#include "resources/edit_dialog_templates.h"
#include "tests/support/bind_roles.h"

#include <cmath>

namespace zrk::test {
namespace {

namespace Key = platform::Key;
namespace C = CommandId;
namespace I = LineDialogItem;
namespace DialogResult = platform::DialogResult;
using platform::HeadlessDialog;

const std::vector<RawValue> kPoints{1000, 2000, 3000, 4000, 5000};

// A map of 4 columns by 5 rows on 0..6553.5 (raw = value × 10) with break-point tables for
// both axes (raw = value, 0..65535, no decimals, units "rpm"). Row y holds the value
// 10 × (y + 1) in every column, and each cell's flag word is y + 1.
struct LineMap {
    LineMap() {
        e.map.host.scalemax = 6553.5f;
        e.AddColumnTable({100, 200, 300, 400});
        e.AddRowTable(kPoints);
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 5; ++y) {
                e.map.SetCell(x, y, 100 * (y + 1));
                e.map.SetFlags(x, y, y + 1);
            }
        e.view.rowColumnView = 0; // rows
    }
    // The value of every row (the same in every column) and the row table.
    std::vector<RawValue> Rows() const {
        std::vector<RawValue> rows;
        for (uint32_t y = 0; y < 5; ++y) {
            for (uint32_t x = 1; x < 4; ++x)
                EXPECT_EQ(e.map.Cell(x, y), e.map.Cell(0, y)) << "row " << y;
            rows.push_back(e.map.Cell(0, y));
        }
        return rows;
    }
    std::vector<RawValue> RowPoints() const { return e.rows->Cells(); }
    // The cells' flag words stay where they were, whatever moved.
    void ExpectCellFlagsInPlace() const {
        for (uint32_t x = 0; x < 4; ++x)
            for (uint32_t y = 0; y < 5; ++y)
                EXPECT_EQ(e.map.Flags(x, y), y + 1) << x << ", " << y;
    }
    // A dialog script: choose `line` in the list, type `value`, press the first button.
    static EditSheet::DialogScript Choose(int32_t line, std::u16string value) {
        return [=](HeadlessDialog& d) {
            d.Choose(I::LineList, line);
            d.SetText(I::NewValue, value);
            d.Press(DialogResult::Ok);
        };
    }

    EditSheet e{4, 5};
};

class AxisLines : public ::testing::Test, protected LineMap {};

// --- Change Axis Value ----------------------------------------------------------------------

TEST_F(AxisLines, CtrlIOpensTheBoxOverTheCursorsHeading) {
    e.Place(1, 3);
    EXPECT_TRUE(e.Key(Key::Letter('I'), false, true));
    const auto* box = e.AxisBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, u"4000");
    EXPECT_TRUE(box->allSelected);
    EXPECT_TRUE(box->focused);
    EXPECT_FALSE(box->style.forwardArrows);
    EXPECT_EQ(box->font, CZRKSpreadSheet::kEditFont);
    const platform::Rect& h = e.sheet.Layout().rowHeaderRect;
    const int32_t y0 = h.top + 3 * e.sheet.Metrics().cellHeight;
    EXPECT_EQ(box->rect,
              (platform::Rect{h.left + 2, y0 + 1, h.right - 1, y0 + e.sheet.Metrics().cellHeight}));

    e.view.rowColumnView = 1; // columns: the horizontal table
    EXPECT_TRUE(e.Command(C::ChangeAxisValueOfLine));
    ASSERT_TRUE(e.AxisBox());
    EXPECT_EQ(e.AxisBox()->text, u"200");
    const platform::Rect& c = e.sheet.Layout().columnHeaderRect;
    const int32_t x0 = c.left + e.sheet.Metrics().cellWidth;
    EXPECT_EQ(
        e.AxisBox()->rect,
        (platform::Rect{x0 + 2, c.top + 2, x0 + e.sheet.Metrics().cellWidth - 1, c.bottom - 1}));
}

TEST_F(AxisLines, DoubleClickOnAHeadingOpensTheBoxForThatLine) {
    EXPECT_TRUE(e.DoubleClick(e.ColumnHeadingPoint(2)));
    EXPECT_EQ(e.AxisBox()->text, u"300");
    EXPECT_TRUE(e.DoubleClick(e.RowHeadingPoint(1)));
    EXPECT_EQ(e.AxisBox()->text, u"2000");
    EXPECT_FALSE(e.sheet.HasOpenEditBox() && e.CellBox()) << "one box at a time";
}

// Break-points 1000 .. 5000: a value must lie strictly between its neighbours ("Invalid
// Index"), then on the table's scale 0..65535 ("Invalid Value").
TEST_F(AxisLines, TypedBreakPointsAreChecked) {
    struct Case {
        uint32_t line;
        std::u16string_view text;
        int32_t refusal; // dialog template, 0 when accepted
        RawValue raw;
    };
    const Case cases[] = {
        {2, u"2500", 0, 2500},
        {2, u"2000", kInvalidIndexDialogId, 3000},
        {2, u"4000", kInvalidIndexDialogId, 3000},
        {2, u"3999", 0, 3999},
        {0, u"0", 0, 0},
        {0, u"1999", 0, 1999},
        {0, u"-5", kInvalidValueDialogId, 1000},
        {4, u"4001", 0, 4001},
        {4, u"4000", kInvalidIndexDialogId, 5000},
        {4, u"70000", kInvalidValueDialogId, 5000},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.text.begin(), c.text.end()) + " at line " + std::to_string(c.line);
        for (uint32_t k = 0; k < 5; ++k) {
            e.rows->SetCell(k, kPoints[k]);
            e.rows->SetFlags(k, 0x04);
        }
        e.events.Clear();
        e.site.ResetCounts();
        e.Place(1, c.line);
        e.Key(Key::Letter('I'), false, true);
        e.site.TypeInEditBox(CZRKSpreadSheet::kAxisEditBoxId, c.text);
        EXPECT_TRUE(e.BoxKey(Key::Return)) << name;
        EXPECT_FALSE(e.sheet.HasOpenEditBox()) << name;
        EXPECT_EQ(e.rows->Cell(c.line), c.raw) << name;
        if (c.refusal) {
            ASSERT_EQ(e.site.Dialogs().size(), 1u) << name;
            EXPECT_EQ(e.site.Dialogs()[0].templateId, c.refusal) << name;
            EXPECT_EQ(e.rows->Flags(c.line), 0x04u) << name;
            EXPECT_TRUE(e.events.None()) << name;
            continue;
        }
        EXPECT_TRUE(e.site.Dialogs().empty()) << name;
        EXPECT_EQ(e.rows->Flags(c.line), 0x10u) << name << ": the whole word becomes 0x10";
        EXPECT_EQ(e.events.indexesAltered,
                  (std::vector<EditEvents::IndexAltered>{{0, int32_t(c.line)}}))
            << name;
    }
}

TEST_F(AxisLines, TheHorizontalTableOfATwoAxisMapIsAxisOne) {
    e.view.rowColumnView = 1;
    e.Place(2, 0);
    e.Key(Key::Letter('I'), false, true);
    e.site.TypeInEditBox(CZRKSpreadSheet::kAxisEditBoxId, u"250");
    e.BoxKey(Key::Return);
    EXPECT_EQ(e.columns->Cell(2), 250u);
    EXPECT_EQ(e.events.indexesAltered, (std::vector<EditEvents::IndexAltered>{{1, 2}}));
}

TEST(AxisOneAxisMap, CtrlIChangesTheOnlyTableAsAxisZero) {
    EditSheet e(5, 0);
    e.AddColumnTable(kPoints);
    e.Place(3, 0);
    EXPECT_TRUE(e.Key(Key::Letter('I'), false, true));
    e.site.TypeInEditBox(CZRKSpreadSheet::kAxisEditBoxId, u"4500");
    e.BoxKey(Key::Return);
    EXPECT_EQ(e.columns->Cell(3), 4500u);
    EXPECT_EQ(e.events.indexesAltered, (std::vector<EditEvents::IndexAltered>{{0, 3}}));
    // Insert and Delete belong to two-axis maps.
    EXPECT_FALSE(e.Key(Key::Insert));
    EXPECT_FALSE(e.Key(Key::Delete));
    EXPECT_FALSE(e.Command(C::InsertAxisLine));
    EXPECT_TRUE(e.site.Dialogs().empty());
}

TEST_F(AxisLines, EscapeAndMissingTablesChangeNothing) {
    e.Place(0, 2);
    e.Key(Key::Letter('I'), false, true);
    e.site.TypeInEditBox(CZRKSpreadSheet::kAxisEditBoxId, u"2500");
    EXPECT_TRUE(e.BoxKey(Key::Escape));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
    EXPECT_EQ(e.rows->Cell(2), 3000u);
    BindAxisTables(e.sheet, nullptr, nullptr);
    EXPECT_FALSE(e.Key(Key::Letter('I'), false, true));
    EXPECT_FALSE(e.DoubleClick(e.RowHeadingPoint(1)));
    EXPECT_FALSE(e.Key(Key::Insert));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
    EXPECT_TRUE(e.events.None());
    e.Rebind();
    e.view.mappingMode = 2;
    EXPECT_FALSE(e.Key(Key::Letter('I'), false, true));
    EXPECT_FALSE(e.Key(Key::Delete));
    EXPECT_FALSE(e.sheet.HasOpenEditBox());
}

// Page Up and Page Down step the raw break-point by one, keep the box open with the new value
// and tell the host; never onto or past a neighbour, nor past the ends of the raw range.
TEST(AxisSteps, PageKeysStepBetweenTheNeighbours) {
    EditSheet e(3, 4);
    e.AddRowTable({0, 11, 13, 65535});
    auto open = [&](uint32_t line) {
        e.Place(0, line);
        e.Key(Key::Letter('I'), false, true);
    };
    open(1);
    EXPECT_TRUE(e.BoxPage(Key::Prior));
    EXPECT_EQ(e.rows->Cell(1), 12u);
    EXPECT_EQ(e.AxisBox()->text, u"12");
    EXPECT_EQ(e.rows->Flags(1), 0x10u);
    EXPECT_FALSE(e.BoxPage(Key::Prior)) << "13 is the next break-point";
    EXPECT_TRUE(e.BoxPage(Key::Next));
    EXPECT_EQ(e.rows->Cell(1), 11u);
    EXPECT_EQ(e.events.indexesAltered, (std::vector<EditEvents::IndexAltered>{{0, 1}, {0, 1}}));
    EXPECT_TRUE(e.sheet.HasOpenEditBox());
    open(0);
    EXPECT_FALSE(e.BoxPage(Key::Next)) << "raw 0 is the bottom";
    open(3);
    EXPECT_FALSE(e.BoxPage(Key::Prior)) << "raw 65535 is the top";
    EXPECT_TRUE(e.BoxPage(Key::Next));
    EXPECT_EQ(e.rows->Cell(3), 65534u);
    EXPECT_EQ(e.rows->Cells(), (std::vector<RawValue>{0, 11, 13, 65534}));

    // A table described without its pre-scale entry cannot take a raw step: nothing changes
    // and nothing is announced.
    e.rows->record->prescale = nullptr;
    e.events.Clear();
    EXPECT_FALSE(e.BoxPage(Key::Next));
    EXPECT_EQ(e.rows->Cell(3), 65534u);
    EXPECT_TRUE(e.events.None());
}

// A signed table steps through zero: -1 is below 0, whatever its stored bits.
TEST(AxisSteps, SignedBreakPointsStepInValueOrder) {
    EditSheet e(3, 3);
    e.AddRowTable({0xFFF6, 0xFFFF, 0x0001}); // -10, -1, 1
    e.rows->host.psigned = 1;
    e.rows->host.scalemin = -32768.0f;
    e.rows->host.scalemax = 32767.0f;
    e.Place(0, 1);
    e.Key(Key::Letter('I'), false, true);
    EXPECT_EQ(e.AxisBox()->text, u"-1");
    EXPECT_TRUE(e.BoxPage(Key::Prior));
    EXPECT_EQ(e.rows->Cell(1), 0x0000u);
    EXPECT_FALSE(e.BoxPage(Key::Prior)) << "1 is the next break-point";
    EXPECT_TRUE(e.BoxPage(Key::Next));
    EXPECT_TRUE(e.BoxPage(Key::Next));
    EXPECT_EQ(e.rows->Cell(1), 0xFFFEu);
    EXPECT_EQ(e.AxisBox()->text, u"-2");
}

// No undo record is made: a later Undo writes back the last cell operation's block.
TEST_F(AxisLines, AxisOperationsLeaveTheUndoRecord) {
    e.Place(1, 1);
    e.Command(C::NudgeUpFine); // 200 -> 201 in cell (1, 1)
    e.Key(Key::Letter('I'), false, true);
    e.site.TypeInEditBox(CZRKSpreadSheet::kAxisEditBoxId, u"1500");
    e.BoxKey(Key::Return);
    e.sheet.RestructureLines(true, 0, 4, 0.5f, false);
    ASSERT_EQ(e.sheet.UndoCount(), 1u);
    e.Command(C::Undo);
    EXPECT_EQ(e.map.Cell(1, 1), 200u) << "the block went back into its rectangle";
    EXPECT_EQ(e.rows->Cell(1), 1500u);
}

// --- Insert and Delete Axis Line ------------------------------------------------------------

TEST_F(AxisLines, InsertDialogOffersTheGapAfterTheCursorsLine) {
    e.Place(2, 1);
    std::vector<std::u16string> entries;
    int32_t initialChoice = -2;
    e.site.QueueDialog([&](HeadlessDialog& d) {
        entries = d.ListEntries(I::LineList);
        initialChoice = d.GetListSelection(I::LineList);
    });
    EXPECT_FALSE(e.Key(Key::Insert)) << "closed without inserting";
    ASSERT_EQ(e.site.Dialogs().size(), 1u);
    const auto& shown = e.site.Dialogs()[0];
    EXPECT_EQ(shown.templateId, kInsertDialogId);
    EXPECT_EQ(shown.caption, u"Insert Map Line");
    EXPECT_EQ(shown.finalTexts.at(I::LineLabel), u"Row 2 (site 1.0)   2000 rpm");
    EXPECT_EQ(shown.finalTexts.at(I::NewValue), u"2500");
    EXPECT_EQ(shown.finalTexts.at(I::Limits), u"2000 rpm to 3000 rpm");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], u"Row 1 (site 0.0)   1000 rpm");
    EXPECT_EQ(entries[4], u"Row 5 (site 4.0)   5000 rpm");
    EXPECT_EQ(initialChoice, 4);
    EXPECT_EQ(Rows(), (std::vector<RawValue>{100, 200, 300, 400, 500}));
    EXPECT_EQ(RowPoints(), kPoints);
    EXPECT_TRUE(e.events.None());
}

// The moves of both directions and of deleting the line inserted after; the new line lies at
// t between its neighbours' values, break-points included; the cells' flags stay put and the
// moved break-points get bit 0x10.
TEST_F(AxisLines, InsertMovesTheLinesBetween) {
    struct Case {
        uint32_t cursor;
        int32_t deleteLine;
        std::u16string value;
        std::vector<RawValue> rows;
        std::vector<RawValue> points;
        float t;
    };
    const Case cases[] = {
        {1, 3, u"2500", {100, 200, 250, 300, 500}, {1000, 2000, 2500, 3000, 5000}, 0.5f},
        {3, 1, u"4500", {100, 300, 400, 450, 500}, {1000, 3000, 4000, 4500, 5000}, 0.5f},
        {2, 2, u"3250", {100, 200, 325, 400, 500}, {1000, 2000, 3250, 4000, 5000}, 0.25f},
        {4,
         0,
         u"6000",
         {200, 300, 400, 500, 500},
         {2000, 3000, 4000, 5000, 6000},
         1000.0f / 60535.0f},
    };
    for (const Case& c : cases) {
        LineMap fresh;
        EditSheet& s = fresh.e;
        s.Place(0, c.cursor);
        s.site.QueueDialog(Choose(c.deleteLine, c.value));
        EXPECT_TRUE(s.Key(Key::Insert)) << c.cursor;
        EXPECT_EQ(fresh.Rows(), c.rows) << c.cursor;
        EXPECT_EQ(fresh.RowPoints(), c.points) << c.cursor;
        fresh.ExpectCellFlagsInPlace();
        const uint32_t low = std::min<uint32_t>(c.cursor + (c.cursor < uint32_t(c.deleteLine)),
                                                uint32_t(c.deleteLine));
        const uint32_t high = std::max<uint32_t>(c.cursor, uint32_t(c.deleteLine));
        for (uint32_t k = 0; k < 5; ++k)
            EXPECT_EQ(s.rows->Flags(k), k >= low && k <= high ? 0x10u : 0u)
                << c.cursor << " break-point " << k;
        ASSERT_EQ(s.events.formatsAltered.size(), 1u);
        const EditEvents::FormatAltered& f = s.events.formatsAltered[0];
        EXPECT_EQ(f.type, 1);
        EXPECT_EQ(f.insertline, int32_t(c.cursor));
        EXPECT_EQ(f.deleteline, c.deleteLine);
        EXPECT_FLOAT_EQ(f.scaling, c.t);
        EXPECT_TRUE(s.events.dataChanged.empty());
        EXPECT_EQ(s.sheet.UndoCount(), 0u);
    }
}

// A value not strictly inside the limits is refused in the dialog, which stays open.
TEST_F(AxisLines, AValueOutsideTheLimitsKeepsTheDialogOpen) {
    e.Place(0, 1);
    std::vector<bool> endedAfter;
    e.site.QueueDialog([&](HeadlessDialog& d) {
        d.Choose(I::LineList, 3);
        for (std::u16string_view value : {u"3000", u"2000", u"abc", u"2200"}) {
            d.SetText(I::NewValue, value);
            d.Press(DialogResult::Ok);
            endedAfter.push_back(d.Ended());
        }
    });
    EXPECT_TRUE(e.Command(C::InsertAxisLine));
    EXPECT_EQ(endedAfter, (std::vector<bool>{false, false, false, true}));
    const auto& boxes = e.site.Dialogs().at(0).messageBoxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"The new map axis value must lie between the limits shown.");
    EXPECT_EQ(RowPoints(), (std::vector<RawValue>{1000, 2000, 2200, 3000, 5000}));
}

TEST_F(AxisLines, CancelChangesNothing) {
    e.Place(0, 1);
    e.site.QueueDialog([](HeadlessDialog& d) {
        d.Choose(I::LineList, 0);
        d.SetText(I::NewValue, u"2500");
        d.Press(DialogResult::Cancel);
    });
    EXPECT_FALSE(e.Key(Key::Insert));
    EXPECT_FALSE(e.Key(Key::Delete)); // no script: closed at once
    EXPECT_EQ(Rows(), (std::vector<RawValue>{100, 200, 300, 400, 500}));
    EXPECT_EQ(RowPoints(), kPoints);
    ExpectCellFlagsInPlace();
    EXPECT_EQ(e.rows->AllFlags(), std::vector<RawValue>(5, 0));
    EXPECT_TRUE(e.events.None());
}

TEST(AxisInsertGap, ATooSmallGapIsRefusedBeforeTheDialog) {
    EditSheet e(3, 4);
    e.AddRowTable({10, 11, 13, 65534});
    for (uint32_t line : {0u, 3u}) {
        e.site.ResetCounts();
        e.Place(0, line);
        EXPECT_FALSE(e.Key(Key::Insert));
        ASSERT_EQ(e.site.MessageBoxes().size(), 1u) << line;
        EXPECT_EQ(e.site.MessageBoxes()[0].text,
                  u"The gap between these two lines is too small to add a line between them.");
        EXPECT_TRUE(e.site.Dialogs().empty());
    }
    e.site.ResetCounts();
    e.Place(0, 1);
    e.Key(Key::Insert);
    EXPECT_TRUE(e.site.MessageBoxes().empty());
    EXPECT_EQ(e.site.Dialogs().size(), 1u);
    EXPECT_EQ(e.rows->Cells(), (std::vector<RawValue>{10, 11, 13, 65534}));
}

// Delete: the cursor's line goes; the line to insert after is chosen, and the value offered
// and its limits follow the choice.
TEST_F(AxisLines, DeleteDialogFollowsTheChosenLine) {
    e.Place(0, 3);
    std::u16string offeredForLast;
    std::u16string limitsForLast;
    std::u16string offeredForFirst;
    std::u16string limitsForFirst;
    e.site.QueueDialog([&](HeadlessDialog& d) {
        offeredForLast = d.GetItemText(I::NewValue);
        limitsForLast = d.GetItemText(I::Limits);
        d.Choose(I::LineList, 0);
        offeredForFirst = d.GetItemText(I::NewValue);
        limitsForFirst = d.GetItemText(I::Limits);
        d.Press(DialogResult::Ok);
    });
    EXPECT_TRUE(e.Command(C::DeleteAxisLine));
    const auto& shown = e.site.Dialogs().at(0);
    EXPECT_EQ(shown.templateId, kDeleteDialogId);
    EXPECT_EQ(shown.caption, u"Delete Map Line");
    EXPECT_EQ(shown.finalTexts.at(I::LineLabel), u"Row 4 (site 3.0)   4000 rpm");
    EXPECT_EQ(limitsForLast, u"5000 rpm to 65535 rpm");
    EXPECT_EQ(offeredForLast, u"35268"); // 5000 + (65535 - 5000) / 2, no decimals
    EXPECT_EQ(limitsForFirst, u"1000 rpm to 2000 rpm");
    EXPECT_EQ(offeredForFirst, u"1500");
    EXPECT_EQ(Rows(), (std::vector<RawValue>{100, 150, 200, 300, 500}));
    EXPECT_EQ(RowPoints(), (std::vector<RawValue>{1000, 1500, 2000, 3000, 5000}));
    EXPECT_EQ(e.events.formatsAltered, (std::vector<EditEvents::FormatAltered>{{1, 0, 3, 0.5f}}));
}

// Columns move the same way, in column view, on the horizontal table.
TEST_F(AxisLines, ColumnsMoveInColumnView) {
    for (uint32_t x = 0; x < 4; ++x)
        for (uint32_t y = 0; y < 5; ++y)
            e.map.SetCell(x, y, 10 * x + y);
    e.view.rowColumnView = 1;
    e.Place(0, 2);
    e.site.QueueDialog(Choose(2, u"150"));
    EXPECT_TRUE(e.Key(Key::Insert));
    for (uint32_t y = 0; y < 5; ++y) {
        EXPECT_EQ(e.map.Cell(0, y), y);
        EXPECT_EQ(e.map.Cell(1, y), 5 + y) << "halfway between columns 0 and 1";
        EXPECT_EQ(e.map.Cell(2, y), 10 + y);
        EXPECT_EQ(e.map.Cell(3, y), 30 + y);
    }
    EXPECT_EQ(e.columns->Cells(), (std::vector<RawValue>{100, 150, 200, 400}));
    EXPECT_EQ(e.events.formatsAltered, (std::vector<EditEvents::FormatAltered>{{0, 0, 2, 0.5f}}));
}

// The host's "format operation": the same move of the cells only, the shared table left as
// the other control set it, and no announcement.
TEST_F(AxisLines, HostMovesOnlyTheCells) {
    EXPECT_EQ(e.sheet.RestructureLines(true, 1, 3, 0.5f, false), CZRKSpreadSheet::kRestructureDone);
    EXPECT_EQ(Rows(), (std::vector<RawValue>{100, 200, 250, 300, 500}));
    EXPECT_EQ(RowPoints(), kPoints);
    EXPECT_EQ(e.rows->AllFlags(), std::vector<RawValue>(5, 0));
    ExpectCellFlagsInPlace();
    EXPECT_TRUE(e.events.None());
}

TEST_F(AxisLines, RestructureRefusesWhatLiesOutsideTheGrid) {
    const std::vector<RawValue> before = e.map.Cells();
    struct Case {
        int64_t insertAfter;
        int64_t deleteLine;
        float t;
    };
    for (const Case& c :
         {Case{-1, 2, 0.5f}, Case{1, 5, 0.5f}, Case{5, 1, 0.5f}, Case{int64_t(1) << 40, 0, 0.5f},
          Case{1, 2, std::nanf("")}, Case{1, 2, INFINITY}})
        EXPECT_EQ(e.sheet.RestructureLines(true, c.insertAfter, c.deleteLine, c.t, true),
                  CZRKSpreadSheet::kRestructureRefused);
    EXPECT_EQ(e.map.Cells(), before);
    EXPECT_EQ(RowPoints(), kPoints);
    EXPECT_TRUE(e.events.None());
    BindAxisTables(e.sheet, e.rows->record, nullptr);
    EXPECT_EQ(e.sheet.RestructureLines(false, 0, 1, 0.5f, false),
              CZRKSpreadSheet::kRestructureNoTable);
    EXPECT_EQ(e.map.Cells(), before);
}

// A far fraction from the host clips the new line to the scale; it never leaves the map.
TEST_F(AxisLines, AFarFractionClipsToTheScale) {
    EXPECT_EQ(e.sheet.RestructureLines(true, 0, 4, 1.0e30f, false),
              CZRKSpreadSheet::kRestructureDone);
    EXPECT_EQ(Rows(), (std::vector<RawValue>{100, 0xFFFF, 200, 300, 400}));
}

} // namespace
} // namespace zrk::test
