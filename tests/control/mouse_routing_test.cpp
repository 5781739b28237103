// The mouse through the control's window: routing by area, the splitter drag with its pointer
// shape, the drag selection that keeps scrolling outside the sheet, timer 1, the button
// releases that end the views' drags wherever they happen, and ssMode bit 0.
#include "input_host.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

using platform::MouseEvent;
using platform::Point;
using platform::PointerShape;

// --- Routing by area --------------------------------------------------------------------------

TEST(MouseRouting, ALeftClickOnACellMovesTheCursorAndOnTheGraphChoosesThere) {
    InputHost host(10, 8);
    host.site.ResetCounts();
    host.Mouse(MouseEvent::LeftDown, host.CellPoint(6, 2));
    EXPECT_EQ(CursorAt(host.View()), (GridCell{6, 2}));
    EXPECT_TRUE(host.Sheet().Input().dragging);
    EXPECT_FALSE(host.control->Graph().IsLeftDrag());
    EXPECT_EQ(host.site.Invalidations(), 1);
    host.Mouse(MouseEvent::LeftUp, host.CellPoint(6, 2));
    EXPECT_FALSE(host.Sheet().Input().dragging);

    host.Mouse(MouseEvent::LeftDown, host.PlotPoint());
    EXPECT_TRUE(host.control->Graph().IsLeftDrag());
    EXPECT_FALSE(host.Sheet().Input().dragging);
    host.Mouse(MouseEvent::LeftUp, host.PlotPoint());
    EXPECT_FALSE(host.control->Graph().IsLeftDrag());
}

TEST(MouseRouting, MovesReachEachViewOverItsOwnArea) {
    InputHost host(10, 8);
    CZRKActiveGraph& graph = host.control->Graph();
    host.Mouse(MouseEvent::Move, host.PlotPoint());
    EXPECT_TRUE(graph.IsCursorInside());
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::Cross);
    // The sheet's area: the graph does not hear of it and the window's pointer comes back.
    host.Mouse(MouseEvent::Move, host.CellPoint(1, 1));
    EXPECT_TRUE(graph.IsCursorInside());
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::Arrow);
}

// A right button down goes to the view under it; a right button up over the sheet does
// nothing there.
TEST(MouseRouting, RightButtonGoesByAreaAndItsReleaseDoesNothingInTheSheet) {
    InputHost host(10, 8);
    host.Place(3, 4);
    host.Select(2, 3, 5, 6);
    const ViewState before = host.View();
    host.Mouse(MouseEvent::RightUp, host.CellPoint(7, 6));
    EXPECT_EQ(CursorAt(host.View()), CursorAt(before));
    EXPECT_EQ(SelectionAt(host.View()), SelectionAt(before));
    EXPECT_TRUE(host.site.Menus().empty());

    host.Mouse(MouseEvent::RightDown, host.CellPoint(7, 6));
    ASSERT_EQ(host.site.Menus().size(), 1u); // the cell menu
    EXPECT_EQ(CursorAt(host.View()), (GridCell{7, 6}));
    EXPECT_FALSE(host.control->Graph().IsRightDrag());

    host.Mouse(MouseEvent::RightDown, host.PlotPoint());
    EXPECT_TRUE(host.control->Graph().IsRightDrag());
    EXPECT_EQ(host.site.Menus().size(), 1u);
}

// A release outside the graph ends its selection drag; otherwise the drag would follow the
// pointer back into the graph with no button held.
TEST(MouseRouting, RightReleaseAnywhereEndsTheGraphsSelectionDrag) {
    InputHost host(10, 8);
    CZRKActiveGraph& graph = host.control->Graph();
    host.Mouse(MouseEvent::RightDown, host.PlotPoint());
    ASSERT_TRUE(graph.IsRightDrag());
    host.Mouse(MouseEvent::RightUp, host.CellPoint(2, 2));
    EXPECT_FALSE(graph.IsRightDrag());
    host.Mouse(MouseEvent::RightDown, host.PlotPoint());
    host.Mouse(MouseEvent::RightUp, host.SplitterPoint());
    EXPECT_FALSE(graph.IsRightDrag());
}

// --- Splitter ---------------------------------------------------------------------------------

TEST(SplitterDrag, TheSplitFollowsThePointerWithinTheWindow) {
    InputHost host(10, 8);
    const float start = host.View().splitFraction;
    host.Mouse(MouseEvent::Move, host.SplitterPoint());
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::SizeNorthSouth);
    host.Mouse(MouseEvent::Move, host.CellPoint(1, 1));
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::Arrow);
    EXPECT_EQ(host.View().splitFraction, start);

    host.Mouse(MouseEvent::LeftDown, host.SplitterPoint());
    EXPECT_EQ(host.View().splitterDragging, 1);
    host.site.ResetCounts();
    host.Mouse(MouseEvent::Move, {300, 150});
    EXPECT_EQ(host.View().splitFraction, 0.25f); // 150 of 600 pixels
    EXPECT_EQ(host.View().splitManual, 1);
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::SizeNorthSouth);
    EXPECT_EQ(host.site.Invalidations(), 1);
    EXPECT_FALSE(host.Sheet().Input().dragging);

    // The window keeps the mouse while the button is down: beyond it the split stays at the
    // edge.
    host.Mouse(MouseEvent::Move, {300, -80});
    EXPECT_EQ(host.View().splitFraction, 0.0f);
    host.Mouse(MouseEvent::Move, {300, 900});
    EXPECT_EQ(host.View().splitFraction, 1.0f);
    host.Mouse(MouseEvent::Move, {300, 450});
    host.Mouse(MouseEvent::LeftUp, {300, 450});
    EXPECT_EQ(host.View().splitterDragging, 0);
    EXPECT_EQ(host.View().splitFraction, 0.75f);

    host.Mouse(MouseEvent::Move, {300, 100});
    EXPECT_EQ(host.View().splitFraction, 0.75f);
    host.PaintWindow(); // the manual split holds
    EXPECT_EQ(host.control->SplitterBar().top, 450 - 3);
}

// --- Drag selection ---------------------------------------------------------------------------

// 60 columns do not fit: dragging past the right edge scrolls, and keeps scrolling on timer 1
// even when the pointer leaves the sheet and the window; the release ends it wherever it is.
TEST(DragSelection, ScrollsOutsideTheSheetAndTheReleaseAnywhereEndsIt) {
    InputHost host(60, 8);
    const Point start = host.CellPoint(2, 3);
    host.Mouse(MouseEvent::LeftDown, start);
    ASSERT_TRUE(host.Sheet().Input().dragging);

    const Point outside{host.site.ClientRect().right + 40, start.y};
    host.Mouse(MouseEvent::Move, outside);
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 1u);
    EXPECT_TRUE(host.site.TimerRunning(CZRKSpreadSheet::kAutoScrollTimerId));
    EXPECT_EQ(host.site.TimerInterval(1), 100);
    const uint32_t grown = host.View().selX2;

    host.site.ResetCounts();
    host.Window().OnTimer(1);
    host.Window().OnTimer(1);
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 3u);
    EXPECT_EQ(host.View().selX2, grown + 2);
    EXPECT_EQ(host.site.Invalidations(), 2);
    host.Window().OnTimer(2); // not ours
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 3u);

    // Level with the graph the drag goes on too.
    host.Mouse(MouseEvent::Move, {outside.x, host.PlotPoint().y});
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 4u);

    host.Mouse(MouseEvent::LeftUp, host.PlotPoint());
    EXPECT_FALSE(host.Sheet().Input().dragging);
    EXPECT_FALSE(host.site.TimerRunning(1));
    host.site.ResetCounts();
    host.Window().OnTimer(1);
    host.Mouse(MouseEvent::Move, outside);
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 4u);
    EXPECT_EQ(host.site.Invalidations(), 0);
}

TEST(DragSelection, AReleaseOutsideTheClientAreaEndsIt) {
    InputHost host(60, 8);
    host.Mouse(MouseEvent::LeftDown, host.CellPoint(2, 3));
    host.Mouse(MouseEvent::Move, {host.site.ClientRect().right + 40, host.CellPoint(2, 3).y});
    ASSERT_TRUE(host.site.TimerRunning(1));
    host.site.ResetCounts();
    host.Mouse(MouseEvent::NonClientLeftUp, {900, 10});
    EXPECT_FALSE(host.Sheet().Input().dragging);
    EXPECT_FALSE(host.site.TimerRunning(1));
    EXPECT_EQ(host.site.Invalidations(), 1);
}

// --- ssMode bit 0 -----------------------------------------------------------------------------

TEST(MouseRouting, SsModeBitZeroIgnoresEveryClientMouseMessage) {
    InputHost host(10, 8);
    const Point cell = host.CellPoint(6, 2);
    const Point bar = host.SplitterPoint();
    const Point plot = host.PlotPoint();
    host.control->SetSsMode(0x11);
    host.site.ResetCounts();
    for (MouseEvent event :
         {MouseEvent::LeftDown, MouseEvent::LeftDoubleClick, MouseEvent::RightDown,
          MouseEvent::Move, MouseEvent::LeftUp, MouseEvent::RightUp})
        for (Point at : {cell, bar, plot})
            host.Mouse(event, at);
    EXPECT_EQ(CursorAt(host.View()), (GridCell{0, 0}));
    EXPECT_EQ(host.View().splitterDragging, 0);
    EXPECT_FALSE(host.Sheet().Input().dragging);
    EXPECT_FALSE(host.control->Graph().IsLeftDrag());
    EXPECT_FALSE(host.control->Graph().IsRightDrag());
    EXPECT_FALSE(host.control->Graph().IsCursorInside());
    EXPECT_TRUE(host.site.Menus().empty());
    EXPECT_EQ(host.site.CurrentPointerShape(), PointerShape::Arrow);
    EXPECT_EQ(host.site.Invalidations(), 0);
}

} // namespace
} // namespace zrk::test
