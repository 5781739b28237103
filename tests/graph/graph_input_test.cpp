// The graph's mouse buttons and keys: choosing the current cell, the selection and value drags
// with their clipping, undo and event rules, the mapping-mode rules and Shift+F2 / Shift+F3.
// Every drag runs over host buffers with guard bytes on both sides.
#include "graph_fakes.h"
#include "graph_printers.h"
#include "graph_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zrk::test {
namespace {

using platform::DrawOp;
namespace Key = platform::Key;
using platform::Point;
using platform::Rect;

constexpr Point kScreenOrigin{100, 200}; // where the scripted site puts the client area

// The pointer over break-point `along` of 16 at the height of `value` (depth limits 0..255).
Point At(uint32_t along, float value) {
    return {kPlot.left + int32_t(std::lround(along * 1210.0 / 15.0)),
            kPlot.top + int32_t(std::lround((1.0 - value / 255.0) * 347.0))};
}

// A 16 × 12 map whose cells all differ (20 + 3x + 5y, at most 120), some with flag words, in
// guarded buffers, with a real spreadsheet behind the sheet link and the host's events
// recorded; painted once so that the graph knows its plot.
class InputTest : public ::testing::Test {
protected:
    InputTest() : rig(16, 12), guarded(Prepare(rig)), sheet(rig) {
        rig.graph.SetHostEvents(&events);
        rig.graph.SetSheetLink(&sheet);
        Paint();
    }

    static GraphRig& Prepare(GraphRig& r) {
        for (uint32_t x = 0; x < 16; ++x)
            for (uint32_t y = 0; y < 12; ++y)
                r.SetValue(x, y, float(20 + 3 * x + 5 * y));
        r.host.SetFlags(r.host.Index(4, 3), 0x01);
        r.host.SetFlags(r.host.Index(7, 5), 0x08);
        return r;
    }

    platform::RecordingDeviceContext Paint() {
        platform::RecordingDeviceContext dc;
        rig.graph.Draw(dc, kArea);
        return dc;
    }

    RawValue Raw(uint32_t x, uint32_t y) const { return guarded.Cell(rig.host.Index(x, y)); }

    void Select(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        rig.view.selX1 = x1;
        rig.view.selY1 = y1;
        rig.view.selX2 = x2;
        rig.view.selY2 = y2;
    }

    // Hovers over break-point `along` of the current line, then presses the left button there.
    bool LeftDownAt(uint32_t along, float value) {
        const Point p = At(along, value);
        rig.graph.OnMouseMove(p);
        return rig.graph.OnLButtonDown(p);
    }

    // Every cell of the block x1..x2 × y1..y2 changed by the same number of counts as the
    // current cell, and every other cell kept its value.
    void ExpectBlockMovedTogether(const std::vector<RawValue>& before, uint32_t x1, uint32_t y1,
                                  uint32_t x2, uint32_t y2) {
        const CellIndex current = rig.host.Index(rig.view.cursorX, rig.view.cursorY);
        const auto after = guarded.Cells();
        const int64_t change = int64_t(after[current]) - int64_t(before[current]);
        for (uint32_t x = 0; x < 16; ++x) {
            for (uint32_t y = 0; y < 12; ++y) {
                const CellIndex i = rig.host.Index(x, y);
                const bool inBlock = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                EXPECT_EQ(int64_t(after[i]) - int64_t(before[i]), inBlock ? change : 0)
                    << "cell " << x << ", " << y;
            }
        }
        EXPECT_TRUE(guarded.GuardsIntact());
    }

    GraphRig rig;
    GuardedMap guarded;
    SheetLink sheet;
    RecordingEvents events;
};

TEST_F(InputTest, ClicksWhileMappingOrOutsideThePlotChangeNothing) {
    rig.view.cursorX = 2;
    struct Case {
        uint16_t mappingMode;
        Point at;
    };
    for (const Case& c : {Case{1, At(9, 60)}, Case{2, At(9, 60)}, Case{3, At(9, 60)},
                          Case{4, At(9, 60)}, Case{0, {600, 10}}, Case{0, {20, 200}},
                          Case{0, {kPlot.right, 200}}, Case{0, {600, kPlot.bottom}}}) {
        rig.view.mappingMode = c.mappingMode;
        rig.graph.OnMouseMove(c.at);
        EXPECT_FALSE(rig.graph.OnLButtonDown(c.at)) << c.at.x << ", " << c.at.y;
        EXPECT_FALSE(rig.graph.OnRButtonDown(c.at));
        EXPECT_FALSE(rig.graph.IsLeftDrag());
        EXPECT_FALSE(rig.graph.IsRightDrag());
    }
    EXPECT_EQ(rig.view.cursorX, 2u);
    EXPECT_EQ(rig.view.selX2, 0u);
    EXPECT_FALSE(rig.site.LastPointerMove());
    EXPECT_EQ(sheet.shown, 0);
}

TEST_F(InputTest, LeftClickOutsideTheSelectionTakesThatCellWithThePointerOnItsPoint) {
    rig.view.cursorY = 4;
    Select(0, 0, 1, 1);
    EXPECT_FALSE(LeftDownAt(9, 200)); // the sheet's refresh repaints
    EXPECT_TRUE(rig.graph.IsLeftDrag());
    EXPECT_EQ(rig.view.cursorX, 9u);
    EXPECT_EQ(rig.view.cursor2X, 9u);
    EXPECT_EQ(rig.view.cursorY, 4u);
    EXPECT_EQ((Rect{int32_t(rig.view.selX1), int32_t(rig.view.selY1), int32_t(rig.view.selX2),
                    int32_t(rig.view.selY2)}),
              (Rect{9, 4, 9, 4}));
    EXPECT_EQ(sheet.shown, 1);

    // The pointer sits on the current cell's marker as the next paint draws it.
    ASSERT_TRUE(rig.site.LastPointerMove());
    const Point p = *rig.site.LastPointerMove() - kScreenOrigin;
    const auto dc = Paint();
    bool markerThere = false;
    for (const auto* call : dc.CallsOf(DrawOp::Ellipse))
        markerThere = markerThere || call->rect == Rect{p.x - 3, p.y - 3, p.x + 3, p.y + 3};
    EXPECT_TRUE(markerThere) << "pointer at " << p.x << ", " << p.y;
    // Value 20 + 27 + 20 = 67 at x 55 + 9 × 1210 / 15.
    EXPECT_EQ(p, (Point{781, int32_t(375 - 67.0f / 255.0f * 347.0f)}));
}

TEST_F(InputTest, LeftClickInsideTheSelectionKeepsItAndLeavesThePointer) {
    rig.view.cursorY = 4;
    Select(3, 2, 8, 5);
    EXPECT_TRUE(LeftDownAt(6, 200));
    EXPECT_EQ(rig.view.cursorX, 6u);
    EXPECT_EQ(rig.view.selX1, 3u);
    EXPECT_EQ(rig.view.selX2, 8u);
    EXPECT_EQ(rig.view.selY1, 2u);
    EXPECT_EQ(rig.view.selY2, 5u);
    EXPECT_FALSE(rig.site.LastPointerMove());
    EXPECT_EQ(sheet.shown, 0);
}

TEST_F(InputTest, RightClickCollapsesTheSelectionOnlyFromOutsideIt) {
    rig.view.cursorY = 4;
    Select(3, 2, 8, 5);
    rig.graph.OnMouseMove(At(5, 100));
    EXPECT_TRUE(rig.graph.OnRButtonDown(At(5, 100)));
    EXPECT_EQ(rig.view.selX1, 3u);
    EXPECT_EQ(rig.view.selX2, 8u);
    EXPECT_TRUE(rig.graph.OnRButtonUp(At(5, 100)));
    EXPECT_FALSE(rig.graph.IsRightDrag());

    rig.graph.OnMouseMove(At(12, 100));
    EXPECT_TRUE(rig.graph.OnRButtonDown(At(12, 100)));
    EXPECT_EQ(rig.view.cursorX, 12u);
    EXPECT_EQ(rig.view.selX1, 12u);
    EXPECT_EQ(rig.view.selX2, 12u);
    EXPECT_EQ(rig.view.selY1, 4u);
    EXPECT_EQ(rig.view.selY2, 4u);
    EXPECT_EQ(sheet.shown, 1);
    EXPECT_FALSE(rig.site.LastPointerMove()); // only the left button moves the pointer
    // Dragging on selects along the line from the anchor.
    rig.graph.OnMouseMove(At(10, 100));
    EXPECT_EQ(rig.view.selX1, 10u);
    EXPECT_EQ(rig.view.selX2, 12u);
    EXPECT_EQ(rig.view.cursorX, 10u);
}

TEST_F(InputTest, LeftDragMovesABlockByTheChangeOfTheCurrentCellAndUndoesInOne) {
    rig.view.cursorY = 4;
    Select(3, 2, 8, 5); // 6 points × 4 lines
    const auto before = guarded.Cells();
    const RawValue flagged = guarded.Flags(rig.host.Index(4, 3));
    ASSERT_TRUE(LeftDownAt(6, 200));
    const CellIndex current = rig.host.Index(6, 4);

    // Up, further up, then down: the current cell takes the value under the pointer each
    // time, and every cell of the block moves with it.
    for (float target : {90.0f, 131.0f, 75.0f}) {
        EXPECT_TRUE(rig.graph.OnMouseMove(At(6, target)));
        const float underPointer = rig.graph.DepthValue().value;
        EXPECT_NEAR(float(guarded.Cell(current)), underPointer, 0.5f) << target;
        ExpectBlockMovedTogether(before, 3, 2, 8, 5);
    }
    EXPECT_EQ(events.dataChanged, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(sheet.undoSaves, 1);
    EXPECT_EQ(guarded.Flags(rig.host.Index(4, 3)), flagged);

    EXPECT_FALSE(rig.graph.OnLButtonUp(At(6, 75)));
    ASSERT_TRUE(sheet.sheet.Undo());
    EXPECT_EQ(guarded.Cells(), before);
    EXPECT_EQ(guarded.Flags(rig.host.Index(4, 3)), flagged);
    EXPECT_TRUE(guarded.GuardsIntact());
}

TEST_F(InputTest, ColumnViewDragsTheBlockAlongTheRows) {
    rig.view.rowColumnView = 1; // lines are columns; the along axis is the 12 rows
    rig.view.cursorX = 7;
    Select(6, 2, 9, 8);
    const auto before = guarded.Cells();
    const Point start{kPlot.left + 5 * 110, 200}; // row 5 of 0..11
    rig.graph.OnMouseMove(start);
    ASSERT_TRUE(rig.graph.OnLButtonDown(start));
    ASSERT_EQ(rig.view.cursorY, 5u);
    rig.graph.OnMouseMove({start.x, At(0, 150).y});
    ExpectBlockMovedTogether(before, 6, 2, 9, 8);
    EXPECT_NE(guarded.Cell(rig.host.Index(7, 5)), before[rig.host.Index(7, 5)]);
}

TEST_F(InputTest, AStepThatWouldClipAnyCellIsDroppedWhole) {
    rig.view.cursorY = 4;
    rig.SetValue(8, 5, 250.0f);
    Select(3, 2, 8, 5);
    const auto before = guarded.Cells();
    ASSERT_TRUE(LeftDownAt(6, 200));
    // +20 would take (8, 5) past 255: nothing moves, nobody is told, no undo is taken.
    rig.graph.OnMouseMove(At(6, 58.0f + 20.0f));
    EXPECT_EQ(guarded.Cells(), before);
    EXPECT_TRUE(events.dataChanged.empty());
    EXPECT_EQ(sheet.undoSaves, 0);
    // The next move tries again from its own target.
    rig.graph.OnMouseMove(At(6, 58.0f - 20.0f));
    ExpectBlockMovedTogether(before, 3, 2, 8, 5);
    EXPECT_EQ(guarded.Cell(rig.host.Index(8, 5)), 230u);
    EXPECT_EQ(events.dataChanged.size(), 1u);
    EXPECT_EQ(sheet.undoSaves, 1);
}

TEST_F(InputTest, APointerMoveThatChangesNoCountWritesNothing) {
    rig.view.cursorY = 4;
    Select(3, 2, 8, 5);
    ASSERT_TRUE(LeftDownAt(6, 58));
    const auto before = guarded.Cells();
    rig.graph.OnMouseMove(At(6, 58)); // the current cell's own value: delta below a count
    EXPECT_EQ(guarded.Cells(), before);
    EXPECT_TRUE(events.dataChanged.empty());
    EXPECT_EQ(sheet.undoSaves, 0);
}

TEST_F(InputTest, TheValueFollowsThePointerAtTheViewingLimits) {
    rig.graph.CurrentLimits().depthMinimum = 40.0f;
    rig.graph.CurrentLimits().depthMaximum = 90.0f;
    Paint();
    rig.view.cursorY = 4;
    const CellIndex cell = rig.host.Index(6, 4); // 58
    rig.graph.OnMouseMove({kPlot.left + 484, 100});
    ASSERT_FALSE(rig.graph.OnLButtonDown({kPlot.left + 484, 100}));
    // The pointer went onto the cell's point: moving there first changes nothing.
    ASSERT_TRUE(rig.site.LastPointerMove());
    const Point onCell = *rig.site.LastPointerMove() - kScreenOrigin;
    EXPECT_EQ(onCell.y, int32_t(375.0f - (58.0f - 40.0f) / 50.0f * 347.0f));
    rig.graph.OnMouseMove(onCell);
    EXPECT_EQ(guarded.Cell(cell), 58u);
    EXPECT_TRUE(events.dataChanged.empty());
    // The top of the plot is the depth maximum of the limits, not of the display range.
    rig.graph.OnMouseMove({onCell.x, kPlot.top});
    EXPECT_EQ(guarded.Cell(cell), 90u);
    EXPECT_FLOAT_EQ(rig.graph.DepthValue().value, 90.0f);
    rig.graph.OnMouseMove({onCell.x, kPlot.bottom - 1});
    EXPECT_EQ(guarded.Cell(cell), 40u);
    EXPECT_TRUE(guarded.GuardsIntact());
}

TEST_F(InputTest, ReleasingOrLeavingThePlotStopsTheDrag) {
    rig.view.cursorY = 4;
    Select(6, 4, 6, 4);
    ASSERT_TRUE(LeftDownAt(6, 58));
    const CellIndex cell = rig.host.Index(6, 4);
    // Outside the plot the drag pauses; back inside it goes on.
    rig.graph.OnMouseMove({At(6, 100).x, 5});
    rig.graph.OnMouseMove({kPlot.right + 3, At(6, 100).y});
    EXPECT_EQ(guarded.Cell(cell), 58u);
    rig.graph.OnMouseMove(At(6, 100));
    EXPECT_EQ(guarded.Cell(cell), 100u);
    // A release anywhere in the window ends it: later moves over the plot only hover.
    EXPECT_FALSE(rig.graph.OnLButtonUp({3000, -40}));
    EXPECT_FALSE(rig.graph.IsLeftDrag());
    EXPECT_TRUE(rig.graph.OnMouseMove(At(6, 140)));
    EXPECT_EQ(guarded.Cell(cell), 100u);
    EXPECT_EQ(events.dataChanged.size(), 1u);
    EXPECT_TRUE(guarded.GuardsIntact());
}

TEST_F(InputTest, MappingStartedDuringADragEndsIt) {
    rig.view.cursorY = 4;
    Select(6, 4, 6, 4);
    ASSERT_TRUE(LeftDownAt(6, 58));
    rig.view.mappingMode = 1;
    rig.graph.OnMouseMove(At(6, 120));
    EXPECT_EQ(guarded.Cell(rig.host.Index(6, 4)), 58u);
    EXPECT_FALSE(rig.graph.IsLeftDrag());
    rig.view.mappingMode = 0;
    rig.graph.OnMouseMove(At(6, 120));
    EXPECT_EQ(guarded.Cell(rig.host.Index(6, 4)), 58u);
}

TEST_F(InputTest, SelectionBeyondAShrunkenMapIsNotDragged) {
    rig.view.cursorY = 4;
    Select(12, 4, 15, 4);
    ASSERT_TRUE(LeftDownAt(13, 100));
    rig.host.axisPoints[1] = 14; // the host dropped the last two columns
    const auto before = guarded.Cells();
    rig.graph.OnMouseMove(At(13, 150));
    EXPECT_EQ(guarded.Cells(), before);
    EXPECT_TRUE(events.dataChanged.empty());
    EXPECT_TRUE(guarded.GuardsIntact());
}

TEST_F(InputTest, ThreeDClickTakesTheLastHoverIndexKeptInsideTheCurrentAxis) {
    rig.view.cursorY = 4;
    rig.graph.OnMouseMove({kPlot.right - 1, 100}); // 2D hover: nearest 15 of 16 columns
    ASSERT_EQ(rig.graph.NearestIndex(), 15u);
    rig.view.graph3D = 1;
    rig.view.rowColumnView = 1; // the along axis is now the 12 rows
    rig.view.cursorX = 2;
    Paint();
    const auto before = guarded.Cells();
    EXPECT_FALSE(rig.graph.OnLButtonDown({600, 200}));
    EXPECT_EQ(rig.view.cursorY, 11u);
    EXPECT_EQ(rig.view.cursor2Y, 11u);
    EXPECT_EQ(rig.view.selX1, 2u);
    EXPECT_EQ(rig.view.selY1, 11u);
    // 3D has no point to put the pointer on, and moves never drag values.
    EXPECT_FALSE(rig.site.LastPointerMove());
    EXPECT_TRUE(rig.graph.OnMouseMove({600, 40}));
    EXPECT_EQ(guarded.Cells(), before);
}

TEST(InputOneAxisTest, DragIgnoresTheRowBoundsOfTheSelection) {
    GraphRig rig(16, 0);
    for (uint32_t x = 0; x < 16; ++x)
        rig.SetValue(x, 0, float(30 + 2 * x));
    GuardedMap guarded(rig);
    RecordingEvents events;
    rig.graph.SetHostEvents(&events);
    platform::RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    rig.view.selX1 = 4;
    rig.view.selX2 = 6;
    rig.view.selY1 = 3; // left over from a two-axis map: not rows of this one
    rig.view.selY2 = 7;
    rig.graph.OnMouseMove(At(5, 40));
    ASSERT_TRUE(rig.graph.OnLButtonDown(At(5, 40)));
    rig.graph.OnMouseMove(At(5, 100));
    for (uint32_t x = 0; x < 16; ++x)
        EXPECT_EQ(guarded.Cell(x), 30 + 2 * x + (x >= 4 && x <= 6 ? 60u : 0u)) << x;
    EXPECT_EQ(events.dataChanged.size(), 1u);
    EXPECT_TRUE(guarded.GuardsIntact());
}

class WideCellDragTest : public ::testing::TestWithParam<uint16_t> {};

// The last column of the map ends at the last byte of the buffer.
TEST_P(WideCellDragTest, TheLastColumnMovesWithinItsBytes) {
    GraphRig rig(16, 12, GetParam());
    for (uint32_t y = 0; y < 12; ++y)
        rig.SetValue(15, y, float(50 + 10 * y));
    GuardedMap guarded(rig);
    platform::RecordingDeviceContext dc;
    rig.graph.Draw(dc, kArea);
    rig.view.rowColumnView = 1; // the last column is a line
    rig.view.cursorX = 15;
    rig.view.selX1 = rig.view.selX2 = 15;
    rig.view.selY1 = 0;
    rig.view.selY2 = 11;
    const Point start{kPlot.left + 3 * 110, 200}; // row 3, value 80
    rig.graph.OnMouseMove(start);
    ASSERT_TRUE(rig.graph.OnLButtonDown(start));
    rig.graph.OnMouseMove({start.x, At(0, 100).y});
    const float change = rig.graph.DepthValue().value - 80.0f;
    for (uint32_t y = 0; y < 12; ++y) {
        float value = 0;
        ASSERT_TRUE(rig.map->GetCellValue(rig.host.Index(15, y), value));
        EXPECT_NEAR(value, 50.0f + 10.0f * y + change, 0.5f) << y;
    }
    float untouched = 0;
    ASSERT_TRUE(rig.map->GetCellValue(rig.host.Index(14, 11), untouched));
    EXPECT_EQ(untouched, 0.0f);
    EXPECT_TRUE(guarded.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Bytes, WideCellDragTest, ::testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "_bytes"; });

// --- Keys ------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int32_t ny; // 0: a one-axis map
    int32_t shift;
    int32_t ctrl;
    int32_t key;
    bool repaint;
    uint8_t graph3D;      // after the key, from 0
    uint8_t displayLines; // after the key, from 3
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GraphKeyTest, ShiftF2AndShiftF3OnATwoAxisMap) {
    const KeyCase& c = GetParam();
    GraphRig rig(16, c.ny);
    rig.view.displayLines = 3;
    EXPECT_EQ(rig.graph.OnKeyDown(c.shift, c.ctrl, 0, c.key), c.repaint);
    EXPECT_EQ(rig.view.graph3D, c.graph3D);
    EXPECT_EQ(rig.view.displayLines, c.displayLines);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GraphKeyTest,
    ::testing::Values(KeyCase{"ShiftF3", 12, 1, 0, Key::F3, true, 1, 3},
                      KeyCase{"ShiftF2WrapsToZero", 12, 1, 0, Key::F2, true, 0, 0},
                      KeyCase{"CtrlShiftF3", 12, 1, 1, Key::F3, true, 1, 3},
                      KeyCase{"F3WithoutShift", 12, 0, 0, Key::F3, false, 0, 3},
                      KeyCase{"F2WithoutShift", 12, 0, 0, Key::F2, false, 0, 3},
                      KeyCase{"ShiftF5", 12, 1, 0, Key::F5, false, 0, 3},
                      KeyCase{"ShiftF3OneAxis", 0, 1, 0, Key::F3, false, 0, 3},
                      KeyCase{"ShiftF2OneAxis", 0, 1, 0, Key::F2, false, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphKeyCycleTest, ShiftF2StepsThroughTheFourModes) {
    GraphRig rig(16, 12);
    std::vector<int> modes;
    for (int i = 0; i < 5; ++i) {
        rig.graph.OnKeyDown(1, 0, 0, Key::F2);
        modes.push_back(rig.view.displayLines);
    }
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 0, 1}));
    rig.graph.OnKeyDown(1, 0, 0, Key::F3);
    rig.graph.OnKeyDown(1, 0, 0, Key::F3);
    EXPECT_EQ(rig.view.graph3D, 0);
}

} // namespace
} // namespace zrk::test
