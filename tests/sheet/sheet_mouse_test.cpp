// Mouse input of the sheet: clicks on cells and headings, the drag selection with its
// auto-scroll timer, and the right-click context menus.
#include "sheet_input_support.h"

#include "resources/sheet_popup_menus.h"

#include <functional>
#include <string>

namespace zrk::test {
namespace {

using platform::Point;
using platform::Rect;
namespace P = PopupCommandId;

// Id of the auto-scroll timer, as the test site records it when the sheet starts or stops a timer.
constexpr int32_t kTimer = CZRKSpreadSheet::kAutoScrollTimerId;

// Collects the item ids in order, so a whole menu can be compared as one vector.
std::vector<int32_t> IdsOf(const platform::Menu& menu) {
    std::vector<int32_t> ids;
    for (const platform::MenuItem& item : menu.items)
        ids.push_back(item.id);
    return ids;
}

// --- Clicks -------------------------------------------------------------------------------

TEST_F(SheetInput, LeftClicksOnCellsAndHeadings) {
    struct Case {
        const char* name;
        std::function<Point()> at;
        uint8_t viewBefore;
        GridCell cursor;
        uint8_t viewAfter;
        bool dragging;
    };
    // The case lambdas capture by reference, so each point is computed at call time from the
    // current layout.
    const Rect& corner = f.sheet.Layout().cornerRect;
    const Case cases[] = {
        {"cell", [&] { return CellPoint(2, 3); }, 1, {2, 3}, 1, true},
        {"column heading", [&] { return ColumnHeadingPoint(3); }, 0, {3, 1}, 1, false},
        {"row heading", [&] { return RowHeadingPoint(5); }, 1, {1, 5}, 0, false},
        {"corner",
         [&] {
             return Point{corner.left + 5, corner.top + 5};
         },
         1,
         {1, 1},
         1,
         false},
        {"outside the sheet",
         [] {
             return Point{300, 50};
         },
         0,
         {1, 1},
         0,
         false},
    };
    // Each case starts with the cursor and a one-cell selection at (1, 1) and no drag running.
    for (const Case& c : cases) {
        f.sheet.EndDragSelection();
        Place(1, 1);
        Select(1, 1, 1, 1);
        f.view.rowColumnView = c.viewBefore;
        // OnLButtonDown should return true only if the cursor or the row/column view changed. The
        // corner case keeps both (1, 1) and view 1, so it expects false. A row heading moves the
        // cursor to row 5 and sets the view to 0. A column heading keeps row 1 and sets the view
        // to 1.
        const bool moved = !(c.cursor == GridCell{1, 1}) || c.viewAfter != c.viewBefore;
        EXPECT_EQ(f.sheet.OnLButtonDown(c.at()), moved) << c.name;
        EXPECT_EQ(Cursor(), c.cursor) << c.name;
        EXPECT_EQ(Cursor2Of(f.view), c.cursor) << c.name;
        EXPECT_EQ(f.view.rowColumnView, c.viewAfter) << c.name;
        EXPECT_EQ(f.sheet.Input().dragging, c.dragging) << c.name;
        // Any click, including the ones that change nothing, leaves a one-cell selection at the
        // cursor.
        EXPECT_EQ(Selection(),
                  (SelectionRect{c.cursor.column, c.cursor.row, c.cursor.column, c.cursor.row}))
            << c.name;
    }
}

// A press inside an existing selection moves the cursor and reports a change, but keeps the
// selection.
TEST_F(SheetInput, AClickInsideTheSelectionKeepsIt) {
    Select(0, 0, 5, 5);
    EXPECT_TRUE(f.sheet.OnLButtonDown(CellPoint(2, 3)));
    EXPECT_EQ(Cursor(), (GridCell{2, 3}));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 5, 5}));
}

// The 3 by 4 grid covers only part of the painted area. Headings and cells at column 5 and row 6
// lie in the empty part, so pressing there returns false and changes nothing.
TEST(SheetClicks, HeadingsBeyondTheLastLineAreIgnored) {
    SheetFixture f(3, 4);
    f.Paint({0, 0, 600, 300}); // room for 11 columns and 14 rows
    const Rect& columns = f.sheet.Layout().columnHeaderRect;
    const Rect& rows = f.sheet.Layout().rowHeaderRect;
    const Rect cell = f.CellRect(5, 6);
    EXPECT_FALSE(f.sheet.OnLButtonDown({cell.left + 5, columns.top + 5}));
    EXPECT_FALSE(f.sheet.OnLButtonDown({rows.left + 5, cell.top + 5}));
    EXPECT_FALSE(f.sheet.OnLButtonDown({cell.left + 5, cell.top + 5}));
    EXPECT_EQ(CursorOf(f.view), (GridCell{0, 0}));
    EXPECT_EQ(f.view.rowColumnView, 0);
    EXPECT_FALSE(f.sheet.Input().dragging);
}

// The regions are those of the last paint: cells the host has taken away since are no hits.
TEST_F(SheetInput, CellsRemovedSinceTheLastPaintAreNoHits) {
    // After the paint, the host shrinks the grid to 3 by 3. Column 3 no longer exists, so a press
    // there is no hit, while (2, 2) is still a cell.
    Place(1, 1);
    Select(1, 1, 1, 1);
    f.host.axisPoints[1] = 3;
    f.host.axisPoints[0] = 3;
    EXPECT_FALSE(f.sheet.OnLButtonDown(CellPoint(3, 2)));
    EXPECT_EQ(Cursor(), (GridCell{1, 1}));
    EXPECT_FALSE(f.sheet.Input().dragging);
    EXPECT_TRUE(f.sheet.OnLButtonDown(CellPoint(2, 2)));
    EXPECT_EQ(Cursor(), (GridCell{2, 2}));
}

// --- Drag selection -----------------------------------------------------------------------

TEST_F(SheetInput, DraggingSpansTheCursorAndThePointedCell) {
    // Without a button held down, a move changes nothing and reports false.
    EXPECT_FALSE(f.sheet.OnMouseMove(CellPoint(2, 2))); // no button down
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 0, 0}));
    f.sheet.OnLButtonDown(CellPoint(2, 3));
    EXPECT_TRUE(f.sheet.OnMouseMove(CellPoint(3, 6)));
    // The selection is normalised to the rectangle between the press cell and the pointed cell,
    // whichever direction the pointer goes. Pointing at (0, 1) from (2, 3) gives 0, 1 to 2, 3.
    EXPECT_EQ(Selection(), (SelectionRect{2, 3, 3, 6}));
    EXPECT_TRUE(f.sheet.OnMouseMove(CellPoint(0, 1)));
    EXPECT_EQ(Selection(), (SelectionRect{0, 1, 2, 3}));
    // Pointing at the same cell again changes nothing, so the move reports false.
    EXPECT_FALSE(f.sheet.OnMouseMove(CellPoint(0, 1)));
    EXPECT_EQ(Cursor(), (GridCell{2, 3}));
    EXPECT_FALSE(site.TimerRunning(kTimer));
    // After the button comes up, moves no longer change the selection.
    f.sheet.OnLButtonUp(CellPoint(0, 1));
    EXPECT_FALSE(f.sheet.OnMouseMove(CellPoint(3, 3)));
    EXPECT_EQ(Selection(), (SelectionRect{0, 1, 2, 3}));
}

// Past the right edge the view keeps scrolling one column per tick and the selection grows
// with it, until the last column is in view; the timer is started once.
TEST_F(SheetInput, DragPastTheRightEdgeAutoScrollsUntilTheEnd) {
    f.sheet.OnLButtonDown(CellPoint(1, 2));
    const Point pastRight{f.sheet.Layout().cellAreaRect.right + 5, CellPoint(1, 2).y};
    // The first move past the edge already scrolls one column and extends the selection before the
    // 100 ms timer takes over.
    EXPECT_TRUE(f.sheet.OnMouseMove(pastRight));
    EXPECT_EQ(FirstVisible(), (GridCell{1, 0}));
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 2, 2}));
    ASSERT_TRUE(site.TimerRunning(kTimer));
    EXPECT_EQ(site.TimerInterval(kTimer), 100);
    int ticks = 0;
    // The cap of 100 ticks keeps the loop finite if the timer never stops. Each tick must report
    // true exactly when it scrolled by one column.
    while (site.TimerRunning(kTimer) && ticks < 100) {
        const uint32_t before = FirstVisible().column;
        const bool changed = f.sheet.OnTimer();
        EXPECT_EQ(changed, FirstVisible().column == before + 1) << "tick " << ticks;
        ++ticks;
    }
    EXPECT_EQ(ticks, 17); // 16 scrolls from column 1 to 17, and the tick that stops
    EXPECT_EQ(FirstVisible().column, 17u); // 17 + 4 - 2 is the last column's neighbour
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 18, 2}));
    // The timer is started only once across the move and all the ticks.
    EXPECT_EQ(site.timerStarts, 1);
    // The stopping tick clears the timer flag, but the drag itself goes on.
    EXPECT_FALSE(f.sheet.Input().autoScrollTimer);
    EXPECT_TRUE(f.sheet.Input().dragging);
}

// Over the last whole cells the selection reaches the pointed cell and one column beyond.
TEST_F(SheetInput, DragNearTheRightEdgeSelectsBeyondThePointer) {
    f.sheet.OnLButtonDown(CellPoint(1, 2));
    const Point nearRight{f.sheet.Layout().usedCellRect.right - 3, CellPoint(1, 2).y};
    EXPECT_TRUE(f.sheet.OnMouseMove(nearRight)); // over column 4, partly visible
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 5, 2}));
    EXPECT_TRUE(f.sheet.OnTimer()); // the same point now lies over column 5
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 6, 2}));
    EXPECT_EQ(FirstVisible().column, 2u);
    // Releasing the button stops both the timer and the drag, and a later tick then reports
    // nothing to do.
    f.sheet.OnLButtonUp(nearRight);
    EXPECT_FALSE(site.TimerRunning(kTimer));
    EXPECT_FALSE(f.sheet.Input().dragging);
    EXPECT_FALSE(f.sheet.OnTimer());
}

TEST_F(SheetInput, AutoScrollInEachDirection) {
    struct Case {
        const char* name;
        GridCell first;
        std::function<Point()> at;
        GridCell firstAfter;
        SelectionRect selection;
    };
    const Rect& cells = f.sheet.Layout().cellAreaRect;
    // The cursor is cell (4, 5); CellPoint is taken after the view moved to `first`.
    const Case cases[] = {
        {"left",
         {3, 3},
         [&] {
             return Point{cells.left - 5, CellPoint(4, 5).y};
         },
         {2, 3},
         {3, 5, 4, 5}},
        {"left at the first column",
         {0, 3},
         [&] {
             return Point{cells.left - 5, CellPoint(4, 5).y};
         },
         {0, 3},
         {4, 5, 4, 5}},
        {"above",
         {3, 3},
         [&] {
             return Point{CellPoint(4, 5).x, cells.top - 5};
         },
         {3, 2},
         {4, 4, 4, 5}},
        {"below",
         {3, 3},
         [&] {
             return Point{CellPoint(4, 5).x, cells.bottom + 3};
         },
         {3, 4},
         {4, 5, 4, 6}},
        {"right",
         {3, 3},
         [&] {
             return Point{cells.right + 5, CellPoint(4, 5).y};
         },
         {4, 3},
         {4, 5, 5, 5}},
        {"above left",
         {3, 3},
         [&] {
             return Point{cells.left - 5, cells.top - 5};
         },
         {2, 2},
         {3, 4, 4, 5}},
        {"inside", {3, 3}, [&] { return CellPoint(5, 6); }, {3, 3}, {4, 5, 5, 6}},
    };
    // Each case ends any drag, scrolls to `first` and repaints, so CellPoint and the cell area
    // match that view.
    for (const Case& c : cases) {
        f.sheet.EndDragSelection();
        f.sheet.SetFirstVisible(c.first.column, c.first.row);
        f.Paint(kArea);
        // The press returns false when the cursor is already at (4, 5) from an earlier case, so
        // either outcome is accepted.
        ASSERT_TRUE(f.sheet.OnLButtonDown(CellPoint(4, 5)) || Cursor() == (GridCell{4, 5}));
        // Selection is reset to the cursor cell, so each expected selection is the cursor spanned
        // to the cell scrolled into. Example: scrolling left from column 3 selects 3 to 4. At
        // column 0 nothing scrolls and the selection stays.
        Select(4, 5, 4, 5);
        f.sheet.OnMouseMove(c.at());
        EXPECT_EQ(FirstVisible(), c.firstAfter) << c.name;
        EXPECT_EQ(Selection(), c.selection) << c.name;
        // The timer must run exactly when the move scrolled the view, so a pointer left of column
        // 0 or inside the cells starts none.
        const bool scrolled = !(c.firstAfter == c.first);
        EXPECT_EQ(site.TimerRunning(kTimer), scrolled) << c.name;
        EXPECT_EQ(f.sheet.Input().autoScrollTimer, scrolled) << c.name;
    }
}

TEST_F(SheetInput, ComingBackIntoTheCellsStopsTheTimer) {
    f.sheet.OnLButtonDown(CellPoint(1, 2));
    f.sheet.OnMouseMove({f.sheet.Layout().cellAreaRect.right + 5, CellPoint(1, 2).y});
    ASSERT_TRUE(site.TimerRunning(kTimer));
    // Coming back over a cell stops auto-scroll but keeps the drag.
    f.sheet.OnMouseMove(CellPoint(2, 2));
    EXPECT_FALSE(site.TimerRunning(kTimer));
    EXPECT_FALSE(f.sheet.Input().autoScrollTimer);
    EXPECT_TRUE(f.sheet.Input().dragging);
}

// However a drag ends, the timer goes with it.
TEST_F(SheetInput, EveryEndOfADragStopsTheTimer) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool tick; // the end is noticed at the next tick
    };
    const Case cases[] = {
        {"button up",
         [&] {
             f.sheet.OnLButtonUp({0, 0});
         },
         false},
        {"lost mouse", [&] { f.sheet.EndDragSelection(); }, false},
        {"button up while mapping",
         [&] {
             f.view.mappingMode = 1;
             f.sheet.OnLButtonUp({0, 0});
         },
         false},
        {"mapping started", [&] { f.view.mappingMode = 3; }, true},
        {"map unbound", [&] { f.sheet.SetMap(nullptr, false); }, true},
    };
    // Each case rebinds the map, clears mapping mode and scroll, repaints, and then starts an
    // auto-scrolling drag past the right edge.
    for (const Case& c : cases) {
        BindMap(f.sheet, *f.map);
        f.view.mappingMode = 0;
        f.sheet.SetFirstVisible(0, 0);
        f.Paint(kArea);
        f.sheet.OnLButtonDown(CellPoint(1, 2));
        f.sheet.OnMouseMove({f.sheet.Layout().cellAreaRect.right + 5, CellPoint(1, 2).y});
        ASSERT_TRUE(site.TimerRunning(kTimer)) << c.name;
        // Taken after the first scroll. Whatever ends the drag must not scroll any further.
        const GridCell first = FirstVisible();
        c.end();
        if (c.tick) {
            // When mapping starts or the map is unbound, the end of the drag is only seen at the
            // next tick, which must report no change.
            EXPECT_FALSE(f.sheet.OnTimer()) << c.name;
        }
        EXPECT_FALSE(site.TimerRunning(kTimer)) << c.name;
        EXPECT_FALSE(f.sheet.Input().autoScrollTimer) << c.name;
        EXPECT_FALSE(f.sheet.Input().dragging) << c.name;
        EXPECT_EQ(FirstVisible(), first) << c.name;
    }
}

class OneAxisMouse : public SheetInput {
protected:
    // Passes 20 and 0 to SheetInput, giving a sheet with a single axis.
    OneAxisMouse() : SheetInput(20, 0) {}
};

TEST_F(OneAxisMouse, NoRowsToScroll) {
    f.sheet.OnLButtonDown(CellPoint(1, 0));
    // The pointer goes 2 pixels above the cell area's bottom, below the only row. There are no
    // rows to scroll to, so the view, the selection and the timer all stay put.
    f.sheet.OnMouseMove({CellPoint(1, 0).x, f.sheet.Layout().cellAreaRect.bottom - 2});
    EXPECT_EQ(FirstVisible(), (GridCell{0, 0}));
    EXPECT_EQ(Selection(), (SelectionRect{1, 0, 1, 0}));
    EXPECT_FALSE(site.TimerRunning(kTimer));
}

// --- Right button and the context menus ---------------------------------------------------

TEST_F(SheetInput, RightClickChoosesTheMenuByWhereItLands) {
    struct Case {
        const char* name;
        SelectionRect selectionBefore;
        std::function<Point()> at;
        GridCell cursor;
        SelectionRect selectionAfter;
        std::vector<int32_t> menu;
    };
    // Item ids of the cell, selection and view menus. They are compared whole, so their order
    // matters.
    const std::vector<int32_t> cellMenu = {100, 101, 102, 103, 105};
    const std::vector<int32_t> selectionMenu = {201, 202, 203, 204};
    const std::vector<int32_t> viewMenu = {301, 302, 303, 304, 305, 306};
    // A click inside a selection larger than one cell keeps the selection and offers the selection
    // menu. A click elsewhere on a cell selects that cell and offers the cell menu. Headings and
    // the scroll bar area leave the cursor alone and offer the view menu.
    const Case cases[] = {
        {"inside a larger selection",
         {1, 1, 3, 3},
         [&] { return CellPoint(2, 2); },
         {2, 2},
         {1, 1, 3, 3},
         selectionMenu},
        {"outside the selection",
         {1, 1, 3, 3},
         [&] { return CellPoint(3, 5); },
         {3, 5},
         {3, 5, 3, 5},
         cellMenu},
        {"on a one-cell selection",
         {2, 2, 2, 2},
         [&] { return CellPoint(2, 2); },
         {2, 2},
         {2, 2, 2, 2},
         cellMenu},
        {"on a heading",
         {1, 1, 3, 3},
         [&] { return ColumnHeadingPoint(3); },
         {1, 1},
         {1, 1, 3, 3},
         viewMenu},
        {"below the cells",
         {1, 1, 3, 3},
         [&] {
             return Point{CellPoint(2, 2).x, f.sheet.Layout().hScrollRect.top + 2};
         },
         {1, 1},
         {1, 1, 3, 3},
         viewMenu},
    };
    for (const Case& c : cases) {
        Place(1, 1);
        Select(c.selectionBefore.x1, c.selectionBefore.y1, c.selectionBefore.x2,
               c.selectionBefore.y2);
        // Counting the menus before the click checks that each click opens exactly one.
        const size_t shown = site.Menus().size();
        const Point at = c.at();
        f.sheet.OnRButtonDown(at);
        EXPECT_EQ(Cursor(), c.cursor) << c.name;
        EXPECT_EQ(Cursor2Of(f.view), c.cursor) << c.name;
        EXPECT_EQ(Selection(), c.selectionAfter) << c.name;
        ASSERT_EQ(site.Menus().size(), shown + 1) << c.name;
        EXPECT_EQ(IdsOf(site.Menus().back().menu), c.menu) << c.name;
        // The menu opens at the screen position of the clicked point.
        EXPECT_EQ(site.Menus().back().screen, site.ClientToScreen(at)) << c.name;
    }
}

TEST_F(SheetInput, TheSelectionMenuOffersItsFourCommands) {
    Select(1, 1, 3, 3);
    f.sheet.OnRButtonDown(CellPoint(2, 2));
    ASSERT_EQ(site.Menus().size(), 1u);
    std::vector<std::u16string> texts;
    for (const platform::MenuItem& item : site.Menus()[0].menu.items)
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"&Copy\tCtrl+C", u"&Interpolate\tF8",
                                                  u"&Deselect\tEsc", u"&Clear Site Tags"}));
    // The cursor moves before the menu opens, so the sheet must have been invalidated at least
    // once.
    EXPECT_GE(site.Invalidations(), 1); // the moved cursor shows under the open menu
}

// QueueMenuChoice sets the id the site's menu returns. Id 0 stands for a dismissed menu, and 32769
// is an id no menu here offers.
TEST_F(SheetInput, TheChosenItemIsCarriedOut) {
    struct Case {
        const char* name;
        std::function<Point()> at;
        int32_t choice;
        bool changed;
        std::function<bool()> check;
    };
    const Case cases[] = {
        {"Deselect", [&] { return CellPoint(0, 0); }, P::Deselect, true,
         [&] {
             return Selection() == (SelectionRect{0, 0, 0, 0});
         }},
        {"3D mode", [&] { return ColumnHeadingPoint(1); }, P::Toggle3DMode, true,
         [&] { return f.view.graph3D == 1; }},
        {"dismissed", [&] { return ColumnHeadingPoint(1); }, 0, false,
         [&] {
             return Selection() == (SelectionRect{0, 0, 2, 2}) && f.view.graph3D == 0;
         }},
        {"an id of another menu", [&] { return ColumnHeadingPoint(1); }, 32769, false,
         [&] { return f.view.rowColumnView == 0; }},
    };
    for (const Case& c : cases) {
        ViewState fresh;
        // The view is reset to defaults for each case, so graph3D and rowColumnView start at 0.
        f.view = fresh;
        Select(0, 0, 2, 2);
        site.QueueMenuChoice(c.choice);
        EXPECT_EQ(f.sheet.OnRButtonDown(c.at()), c.changed) << c.name;
        EXPECT_TRUE(c.check()) << c.name;
    }
}

TEST_F(SheetInput, NoMenuOutsideTheSheetWhileMappingOrWithoutAWindow) {
    // A right click at (300, 50), outside the sheet, does nothing.
    EXPECT_FALSE(f.sheet.OnRButtonDown({300, 50}));
    f.view.mappingMode = 2;
    // In mapping mode 2 a right click neither moves the cursor nor opens a menu.
    EXPECT_FALSE(f.sheet.OnRButtonDown(CellPoint(2, 2)));
    EXPECT_EQ(Cursor(), (GridCell{0, 0}));
    f.view.mappingMode = 0;
    f.owner.site = nullptr;
    // Without a site the cursor still moves and the call reports it, but no menu can be shown.
    EXPECT_TRUE(f.sheet.OnRButtonDown(CellPoint(2, 2))); // the cursor still moves
    EXPECT_EQ(Cursor(), (GridCell{2, 2}));
    EXPECT_TRUE(site.Menus().empty());
}

// In mapping mode 1, presses on cells and headings and double clicks all report no change and
// leave the cursor, view and drag state alone.
TEST_F(SheetInput, WhileMappingTheMouseDoesNothing) {
    f.view.mappingMode = 1;
    EXPECT_FALSE(f.sheet.OnLButtonDown(CellPoint(2, 3)));
    EXPECT_FALSE(f.sheet.OnLButtonDown(ColumnHeadingPoint(3)));
    EXPECT_FALSE(f.sheet.OnLButtonDblClk(CellPoint(2, 3)));
    EXPECT_EQ(Cursor(), (GridCell{0, 0}));
    EXPECT_EQ(f.view.rowColumnView, 0);
    EXPECT_FALSE(f.sheet.Input().dragging);
}

} // namespace
} // namespace zrk::test
