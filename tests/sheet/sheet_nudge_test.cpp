// Nudges, Maximise, Minimise and setting the selection to the graph's limits, by key and by
// menu, on one-, two- and four-byte, signed, pre-scaled and inverted maps; the refusal of a
// nudge that would clip; the mapping mark and the host's events; undo. Every test runs on
// guarded host memory.
#include "sheet_edit_support.h"

#include "resources/command_ids.h"
#include "resources/edit_dialog_templates.h"

namespace zrk::test {
namespace {

namespace Key = platform::Key;
namespace C = CommandId;
namespace DialogResult = platform::DialogResult;
using platform::HeadlessDialog;

// How one input moves a cell: the raw value before and after.
struct Step {
    const char* name;
    std::function<bool(EditSheet&)> input;
    RawValue before;
    RawValue after;
};

void ExpectSteps(EditSheet& e, const std::vector<Step>& steps) {
    e.Place(1, 1);
    for (const Step& s : steps) {
        e.map.SetCell(1, 1, s.before);
        e.events.Clear();
        EXPECT_TRUE(s.input(e)) << s.name;
        EXPECT_EQ(e.map.Cell(1, 1), s.after) << s.name;
        EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1}) << s.name;
    }
}

std::function<bool(EditSheet&)> KeyInput(int32_t key, bool shift = false, bool ctrl = false) {
    return [=](EditSheet& e) { return e.Key(key, shift, ctrl); };
}

std::function<bool(EditSheet&)> MenuInput(int32_t id) {
    return [=](EditSheet& e) { return e.Command(id); };
}

// One-byte cells without pre-scaling: the keys step by 1, 1 % (2 of 255) and 10 % (25); the
// menu by 1 % and 10 %, its fine items by 1.
TEST(Nudges, OneByteSteps) {
    EditSheet e(4, 3, 1);
    ExpectSteps(e, {
                       {"Page Up", KeyInput(Key::Prior), 100, 101},
                       {"Page Down", KeyInput(Key::Next), 100, 99},
                       {"Shift+Page Up", KeyInput(Key::Prior, true), 100, 102},
                       {"Ctrl+Page Down", KeyInput(Key::Next, false, true), 100, 75},
                       {"F12", KeyInput(Key::F12), 100, 101},
                       {"Ctrl+Shift+F11", KeyInput(Key::F11, true, true), 100, 99},
                       {"Nudge Up", MenuInput(C::NudgeUp), 250, 252},
                       {"Nudge Down (Coarse)", MenuInput(C::NudgeDownCoarse), 100, 75},
                       {"Nudge Up (Fine)", MenuInput(C::NudgeUpFine), 100, 101},
                       {"Nudge Down (Fine)", MenuInput(C::NudgeDownFine), 100, 99},
                       {"Maximise", MenuInput(C::Maximise), 254, 255},
                       {"Minimise", MenuInput(C::Minimise), 254, 0},
                   });
}

// Two-byte cells with two decimals on 0..100: the keys step by one, ten and a hundred units
// of the last decimal (6, 65 and 655 counts of 65535); the menu by 1 % and 10 % of the span.
TEST(Nudges, TwoByteSteps) {
    EditSheet e(4, 3, 2);
    ExpectSteps(e, {
                       {"Page Up", KeyInput(Key::Prior), 30000, 30006},
                       {"Shift+Page Up", KeyInput(Key::Prior, true), 30000, 30065},
                       {"Ctrl+Page Down", KeyInput(Key::Next, false, true), 30000, 29345},
                       {"F11", KeyInput(Key::F11), 30000, 29994},
                       {"Nudge Up", MenuInput(C::NudgeUp), 30000, 30655},
                       {"Nudge Up (Coarse)", MenuInput(C::NudgeUpCoarse), 30000, 36553},
                       {"Nudge Down (Fine)", MenuInput(C::NudgeDownFine), 30000, 29999},
                   });
}

TEST(Nudges, FourByteSteps) {
    EditSheet e(4, 3, 4);
    ExpectSteps(e, {
                       {"Page Up", KeyInput(Key::Prior), 0, 429496},
                       {"Nudge Up (Fine)", MenuInput(C::NudgeUpFine), 0xFFFFFFFE, 0xFFFFFFFF},
                       {"Maximise", MenuInput(C::Maximise), 7, 0xFFFFFFFF},
                   });
}

// On an inverted scale the keys follow the value (Page Up lowers the raw value) and Maximise
// gives the highest value; the menu's nudges still add to the raw value.
TEST(Nudges, InvertedScale) {
    EditSheet e(4, 3, 1);
    e.map.host.scalemin = 100.0f;
    e.map.host.scalemax = 0.0f;
    ExpectSteps(e, {
                       {"Page Up", KeyInput(Key::Prior), 100, 99},
                       {"Shift+Page Down", KeyInput(Key::Next, true), 100, 102},
                       {"Nudge Up", MenuInput(C::NudgeUp), 100, 102},
                       {"Maximise", MenuInput(C::Maximise), 100, 0},
                       {"Minimise", MenuInput(C::Minimise), 100, 255},
                       {"Ctrl+Shift+Page Up", KeyInput(Key::Prior, true, true), 100, 0},
                   });
    EXPECT_EQ(e.map.Value(1, 1), 100.0f) << "Maximise gives the highest value";
}

// A signed cell keeps to its own limits: +127 is its top, -128 its bottom.
TEST(Nudges, SignedCellsClipAtTheirLimits) {
    EditSheet e(4, 3, 1);
    e.map.host.psigned = 1;
    e.map.host.scalemin = -128.0f;
    e.map.host.scalemax = 127.0f;
    ExpectSteps(e, {
                       {"Page Up from -1", KeyInput(Key::Prior), 0xFF, 0x00},
                       {"Page Down from 0", KeyInput(Key::Next), 0x00, 0xFF},
                       {"Maximise", MenuInput(C::Maximise), 0x00, 0x7F},
                       {"Minimise", MenuInput(C::Minimise), 0x00, 0x80},
                   });
    e.Place(2, 2);
    e.map.SetCell(2, 2, 0x7F);
    EXPECT_FALSE(e.Key(Key::Prior)) << "+127 cannot go up";
    EXPECT_EQ(e.map.Cell(2, 2), 0x7Fu);
    e.map.SetCell(2, 2, 0x80);
    EXPECT_FALSE(e.Key(Key::Next)) << "-128 cannot go down";
    EXPECT_EQ(e.map.Cell(2, 2), 0x80u);
}

TEST(Nudges, PreScaledCellsKeepToThePreScaleRange) {
    EditSheet e(4, 3, 2);
    e.map.host.prescale = 1;
    e.map.host.prescalemin = 1000;
    e.map.host.prescalemax = 2000;
    ExpectSteps(e, {
                       {"Nudge Up", MenuInput(C::NudgeUp), 1500, 1510},
                       {"Maximise", MenuInput(C::Maximise), 1500, 2000},
                       {"Minimise", MenuInput(C::Minimise), 1500, 1000},
                   });
    e.map.SetCell(1, 1, 1995);
    EXPECT_FALSE(e.Command(C::NudgeUp));
    EXPECT_EQ(e.map.Cell(1, 1), 1995u);
}

// A nudge that would clip any selected cell changes none of them, keeps the last undo record
// and tells the host nothing.
TEST(Nudges, AClippingNudgeIsRefusedAsAWhole) {
    EditSheet e(4, 3, 1);
    e.Place(0, 0);
    e.Select(0, 0, 2, 1);
    e.map.SetCell(1, 1, 254);
    e.map.SetCell(2, 0, 17);
    e.Key(Key::Prior); // a change to undo later
    const std::vector<RawValue> before = e.map.Cells();
    e.events.Clear();
    EXPECT_FALSE(e.Command(C::NudgeUp));
    EXPECT_EQ(e.map.Cells(), before);
    EXPECT_TRUE(e.events.None());
    EXPECT_TRUE(e.site.Dialogs().empty());
    e.Command(C::Undo);
    EXPECT_EQ(e.map.Cell(1, 1), 254u);
    EXPECT_EQ(e.map.Cell(2, 0), 17u);
}

TEST(Nudges, UndoTakesBackOnlyTheLastNudge) {
    EditSheet e(4, 3, 1);
    e.Place(1, 1);
    e.map.SetCell(1, 1, 10);
    e.Key(Key::Prior);
    e.Key(Key::Prior);
    EXPECT_TRUE(e.KeyUp(Key::Letter('Z'), false, true));
    EXPECT_EQ(e.map.Cell(1, 1), 11u);
    EXPECT_FALSE(e.KeyUp(Key::Letter('Z'), false, true)) << "nothing left to undo";
    EXPECT_EQ(e.map.Cell(1, 1), 11u);
}

// Mapping mode 1: nudges mark their cells with 0x08 and do not tell the host of a change; the
// menu's nudges (not the fine ones), Maximise and Minimise then report the cursor cell, even
// when refused.
TEST(Nudges, MappingModeOneMarksAndReportsTheCursor) {
    EditSheet e(4, 3, 1);
    e.Place(2, 1);
    e.Select(1, 1, 2, 1);
    e.map.SetFlags(1, 1, 0x01);
    e.view.mappingMode = 1;
    const EditEvents::CellAltered cursor{0, 0, int32_t(e.map.Index(2, 1))};

    EXPECT_TRUE(e.Key(Key::Prior));
    EXPECT_EQ(e.map.Cell(1, 1), 1u);
    EXPECT_EQ(e.map.Flags(1, 1), 0x09u);
    EXPECT_EQ(e.map.Flags(2, 1), 0x08u);
    EXPECT_EQ(e.map.Flags(0, 1), 0x00u);
    EXPECT_TRUE(e.events.None());

    e.Command(C::NudgeUpFine);
    EXPECT_TRUE(e.events.None());
    e.Command(C::NudgeUp);
    e.Command(C::Maximise);
    EXPECT_FALSE(e.Command(C::NudgeUp)) << "refused at the top";
    EXPECT_EQ(e.events.cellsAltered, (std::vector{cursor, cursor, cursor}));
    EXPECT_TRUE(e.events.dataChanged.empty());

    e.view.mappingMode = 0;
    e.Command(C::Undo);
    EXPECT_EQ(e.map.Flags(2, 1), 0x08u) << "the last change was Maximise, after the marking";
}

TEST(Nudges, UndoRemovesTheMappingMark) {
    EditSheet e(4, 3, 1);
    e.Place(1, 1);
    e.view.mappingMode = 1;
    e.Key(Key::Next, true); // refused at 0
    e.Key(Key::Prior);
    e.view.mappingMode = 0;
    ASSERT_EQ(e.map.Flags(1, 1), 0x08u);
    e.Command(C::Undo);
    EXPECT_EQ(e.map.Flags(1, 1), 0x00u);
    EXPECT_EQ(e.map.Cell(1, 1), 0u);
}

// In the other mapping modes the keys nudge as usual and the host hears of it.
TEST(Nudges, OtherMappingModesNudgeAsUsual) {
    EditSheet e(4, 3, 1);
    e.Place(1, 1);
    e.view.mappingMode = 3;
    EXPECT_TRUE(e.Key(Key::F12));
    EXPECT_EQ(e.map.Cell(1, 1), 1u);
    EXPECT_EQ(e.map.Flags(1, 1), 0u);
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
}

// Ctrl+Shift+Page Up and Page Down with a graph set the selection to its depth viewing limits,
// asking before a clip; without a graph they maximise and minimise.
TEST(Nudges, CtrlShiftPageSetsTheGraphLimits) {
    EditSheet e(4, 3, 2);
    e.map.host.scalemax = 6553.5f;
    e.Place(1, 1);
    e.Select(0, 1, 1, 1);
    e.owner.depthLimits = GraphDepthLimits{12.5f, 80.0f};
    EXPECT_TRUE(e.Key(Key::Prior, true, true));
    EXPECT_EQ(e.map.Cell(0, 1), 800u);
    EXPECT_EQ(e.map.Cell(1, 1), 800u);
    e.Key(Key::Next, true, true);
    EXPECT_EQ(e.map.Cell(1, 1), 125u);
    EXPECT_EQ(e.events.dataChanged, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(e.site.Dialogs().empty());

    e.owner.depthLimits = GraphDepthLimits{-5.0f, 7000.0f};
    e.events.Clear();
    EXPECT_FALSE(e.Key(Key::Prior, true, true)); // no answer: Cancel
    ASSERT_EQ(e.site.Dialogs().size(), 1u);
    EXPECT_EQ(e.site.Dialogs()[0].templateId, kRangeDialogId);
    EXPECT_EQ(e.map.Cell(1, 1), 125u);
    EXPECT_TRUE(e.events.None());
    e.site.QueueDialog([](HeadlessDialog& d) { d.Press(DialogResult::Ok); });
    EXPECT_TRUE(e.Key(Key::Next, true, true));
    EXPECT_EQ(e.map.Cell(1, 1), 0u);

    e.owner.depthLimits.reset();
    e.Key(Key::Prior, true, true);
    EXPECT_EQ(e.map.Cell(0, 1), 0xFFFFu);
}

// Maximising cells already at the top writes nothing new: the host is told, but there is
// nothing to repaint.
TEST(Nudges, MaximiseAtTheTopChangesNothingVisible) {
    EditSheet e(4, 3, 1);
    e.Place(1, 1);
    e.map.SetCell(1, 1, 255);
    EXPECT_FALSE(e.Command(C::Maximise));
    EXPECT_EQ(e.events.dataChanged, std::vector<int32_t>{1});
}

// One-axis maps nudge their single row; Alt or a selection of rows changes nothing of that.
TEST(Nudges, OneAxisMap) {
    EditSheet e(6, 0, 1);
    e.Place(2, 0);
    e.Select(1, 4, 3, 9); // rows count as 0 in a one-axis map
    EXPECT_TRUE(e.Key(Key::Prior));
    EXPECT_EQ(e.map.Cells(), (std::vector<RawValue>{0, 1, 1, 1, 0, 0}));
}

} // namespace
} // namespace zrk::test
