// Keyboard navigation and the selection: arrows with the shift anchor, Home and End, the
// selection commands, the view toggles, the commands of menu 210 with their availability,
// the key-up report of mapping mode 1, and keeping the cursor inside a grid the host resizes.
#include "sheet_input_support.h"

#include "resources/command_ids.h"
#include "resources/options_menu.h"
#include "resources/sheet_popup_menus.h"
#include "tests/support/bind_roles.h"

#include <functional>

namespace zrk::test {
namespace {

namespace Key = platform::Key;
namespace C = CommandId;
namespace P = PopupCommandId;

// The view shows 4 columns and 9 rows. Scroll expectations elsewhere follow from these counts. A
// forward move that scrolls leaves the first visible line at cursor − visible + 2. For example, 19
// − 4 + 2 = 17 and 29 − 9 + 2 = 22.
TEST_F(SheetInput, GeometryOfTheseTests) {
    ASSERT_TRUE(f.painted);
    EXPECT_EQ(f.sheet.Scroll().visibleColumns, 4u);
    EXPECT_EQ(f.sheet.Scroll().visibleRows, 9u);
}

// --- Arrows -------------------------------------------------------------------------------

TEST_F(SheetInput, CursorInsideALargerSelectionKeepsItUntilItLeaves) {
    // The cursor (3, 4) lies inside the selection, which spans columns 1..5 and rows 2..6.
    Place(3, 4);
    Select(1, 2, 5, 6);
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_EQ(Cursor(), (GridCell{4, 4}));
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 5, 6}));
    // Column 5 is still inside the selection, so the selection is kept.
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_EQ(Cursor(), (GridCell{5, 4}));
    EXPECT_EQ(Selection(), (SelectionRect{1, 2, 5, 6}));
    // Column 6 leaves the selection, which collapses onto the new cursor. The second cursor
    // follows it there.
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_EQ(Cursor(), (GridCell{6, 4}));
    EXPECT_EQ(Selection(), (SelectionRect{6, 4, 6, 4}));
    EXPECT_EQ(Cursor2Of(f.view), (GridCell{6, 4}));
}

// Starts from the cell (0, 0), which becomes the anchor. The selection then spans from the anchor
// to the cursor.
TEST_F(SheetInput, ShiftArrowsGrowAndShrinkAroundTheAnchor) {
    EXPECT_TRUE(Press(Key::Right, true));
    EXPECT_TRUE(Press(Key::Right, true));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 2, 0}));
    EXPECT_EQ(Cursor(), (GridCell{2, 0}));
    EXPECT_FALSE(Release(Key::Right, true)); // a key-up with Shift held keeps the anchor
    EXPECT_TRUE(f.sheet.Input().shiftAnchorSet);
    // Moving back toward the anchor shrinks the selection rather than moving it.
    EXPECT_TRUE(Press(Key::Left, true));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 1, 0}));
    EXPECT_TRUE(Press(Key::Down, true));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 1, 1}));
    EXPECT_EQ(Cursor(), (GridCell{1, 1}));
}

// Releasing Shift forgets the anchor: the next Shift+arrow anchors where the cursor is then.
TEST_F(SheetInput, ReleasingShiftReanchorsAtTheCursor) {
    // releaseShift chooses whether the anchor is dropped between the two Shift+Right presses and
    // the Shift+Down press. expected is the selection that results.
    struct Case {
        bool releaseShift;
        SelectionRect expected;
    };
    // With the anchor forgotten, Shift+Down anchors at (2, 0), giving columns 2..2 and rows 0..1.
    // With it kept, the selection still starts at (0, 0).
    for (const Case& c : {Case{true, {2, 0, 2, 1}}, Case{false, {0, 0, 2, 1}}}) {
        // Each pass resets the cursor and selection so that the two cases start alike.
        Place(0, 0);
        Select(0, 0, 0, 0);
        Press(Key::Right, true);
        Press(Key::Right, true);
        if (c.releaseShift)
            Release(Key::Shift);
        EXPECT_EQ(f.sheet.Input().shiftAnchorSet, !c.releaseShift);
        Press(Key::Down, true);
        EXPECT_EQ(Cursor(), (GridCell{2, 1}));
        EXPECT_EQ(Selection(), c.expected) << "released " << c.releaseShift;
        // Releasing Shift at the end clears the anchor before the next pass.
        Release(Key::Shift);
    }
}

// Each case builds its own map of 20 columns and ny rows. ny of 0 makes a one-axis map whose only
// row is 0, so both Up and Down are refused there.
TEST(SheetArrows, MovesAtTheEdgeAreRefused) {
    struct Case {
        int32_t ny;
        GridCell from;
        int32_t key;
    };
    const Case cases[] = {
        {30, {0, 5}, Key::Left},  {30, {19, 5}, Key::Right}, {30, {5, 0}, Key::Up},
        {30, {5, 29}, Key::Down}, {0, {3, 0}, Key::Up},      {0, {3, 0}, Key::Down},
        {0, {19, 0}, Key::Right},
    };
    for (const Case& c : cases) {
        SheetFixture f(20, c.ny);
        // The cursor, the second cursor and a one-cell selection are all set to the start cell, so
        // that a refused move can be told apart from any change.
        f.view.cursorX = f.view.cursor2X = f.view.selX1 = f.view.selX2 = c.from.column;
        f.view.cursorY = f.view.cursor2Y = f.view.selY1 = f.view.selY2 = c.from.row;
        // The first flag is Shift and the second is Ctrl. A refused move returns false and leaves
        // both cursors where they were.
        EXPECT_FALSE(f.sheet.OnKeyDown(false, false, false, c.key)) << c.key;
        EXPECT_EQ(CursorOf(f.view), c.from) << c.key;
        EXPECT_EQ(Cursor2Of(f.view), c.from) << c.key;
    }
}

// Forward moves keep the cursor one whole cell away from the far edge; back moves scroll when
// the cursor leaves the view.
TEST_F(SheetInput, ArrowsScrollTheView) {
    // These are the expected first visible columns after each of four Right presses from column 0.
    // Scrolling starts at cursor 3, where 3 − 4 + 2 = 1.
    const std::vector<uint32_t> firstColumns = {0, 0, 1, 2};
    for (uint32_t expected : firstColumns) {
        Press(Key::Right);
        EXPECT_EQ(FirstVisible().column, expected) << "cursor " << Cursor().column;
    }
    // Going back from cursor 4, the view keeps column 2 first until the cursor passes left of it.
    // Then the first visible column follows the cursor.
    for (uint32_t expected : {2u, 2u, 1u, 0u}) {
        Press(Key::Left);
        EXPECT_EQ(FirstVisible().column, expected) << "cursor " << Cursor().column;
    }
    Place(0, 7);
    // From row 7, Down gives row 8, and 8 − 9 + 2 = 1.
    Press(Key::Down); // row 8 of 9 visible: one whole row left below it
    EXPECT_EQ(FirstVisible().row, 1u);
    Press(Key::Up);
    Press(Key::Up);
    // Moving up within the view does not scroll back.
    EXPECT_EQ(FirstVisible().row, 1u);
    Place(0, 1);
    Press(Key::Up); // row 0 lies above the view
    EXPECT_EQ(FirstVisible().row, 0u);
}

// A view too small for two whole cells (or not painted yet) would start past the cursor; it
// starts at the cursor instead.
TEST(SheetArrows, ANarrowViewNeverScrollsPastTheCursor) {
    // A width of 0 leaves the sheet unpainted. A width of 130 paints a view too narrow for two
    // whole columns.
    for (int32_t width : {0, 130}) {
        SheetFixture f(20, 30);
        if (width)
            f.Paint({0, 0, width, 200});
        const uint32_t visible = f.sheet.Scroll().visibleColumns;
        ASSERT_LE(visible, 1u) << width;
        // At each step the first visible column must equal the cursor column, never a column
        // beyond it.
        for (uint32_t column = 1; column <= 3; ++column) {
            f.sheet.OnKeyDown(false, false, false, Key::Right);
            EXPECT_EQ(f.view.cursorX, column);
            EXPECT_EQ(f.sheet.Scroll().firstVisibleColumn, column) << "width " << width;
        }
    }
}

// --- Home and End -------------------------------------------------------------------------

enum class Route { Key, Menu };

// One Home or End case. columnView sets the row/column view. end picks End over Home. whole means
// Ctrl, or the first or last cell on the menu. cursor and firstVisible are the expected results.
struct LineMoveCase {
    const char* name;
    bool columnView;
    bool end;
    bool whole;
    GridCell cursor;
    GridCell firstVisible;
};

// From cursor (7, 12) with columns 5.. and rows 10.. in view, in a 20 × 30 map showing 4 × 9.
const LineMoveCase kLineMoves[] = {
    {"Home", false, false, false, {0, 12}, {0, 10}},
    {"Home in column view", true, false, false, {7, 0}, {5, 0}},
    {"Ctrl+Home", false, false, true, {0, 0}, {0, 0}},
    {"Ctrl+Home in column view", true, false, true, {0, 0}, {0, 0}},
    {"End", false, true, false, {19, 12}, {17, 10}},
    {"End in column view", true, true, false, {7, 29}, {5, 22}},
    {"Ctrl+End", false, true, true, {19, 29}, {17, 22}},
    {"Ctrl+End in column view", true, true, true, {19, 29}, {17, 22}},
};

// Every case runs twice: once by key and once by the matching menu command. The results must
// agree.
TEST_F(SheetInput, HomeAndEndByKeyAndMenu) {
    for (Route route : {Route::Key, Route::Menu}) {
        for (const LineMoveCase& c : kLineMoves) {
            const std::string name =
                std::string(c.name) + (route == Route::Key ? " (key)" : " (menu)");
            Place(7, 12);
            // The selection (5, 10)–(9, 14) surrounds the cursor (7, 12). It must still collapse,
            // because each target cell lies outside it.
            Select(5, 10, 9, 14);
            f.sheet.SetFirstVisible(5, 10);
            f.view.rowColumnView = c.columnView ? 1 : 0;
            bool changed = false;
            if (route == Route::Key) {
                // The third argument of Press holds Ctrl, which makes Home and End go to the first
                // or last cell.
                changed = Press(c.end ? Key::End : Key::Home, false, c.whole);
            } else {
                // Ctrl maps to the first or last cell commands, and no Ctrl maps to the start or
                // end of the line.
                int32_t id = c.end ? (c.whole ? C::GotoLastCell : C::GotoEndOfLine)
                                   : (c.whole ? C::GotoFirstCell : C::GotoStartOfLine);
                changed = f.sheet.OnCommand(id);
            }
            EXPECT_TRUE(changed) << name;
            EXPECT_EQ(Cursor(), c.cursor) << name;
            EXPECT_EQ(Cursor2Of(f.view), c.cursor) << name;
            EXPECT_EQ(FirstVisible(), c.firstVisible) << name;
            // The new cursor lies outside the old selection, which collapses onto it.
            EXPECT_EQ(Selection(),
                      (SelectionRect{c.cursor.column, c.cursor.row, c.cursor.column, c.cursor.row}))
                << name;
        }
    }
}

TEST_F(SheetInput, EndLeavesAViewThatAlreadyReachesTheEnd) {
    Place(7, 12);
    // The view already reaches column 19, so End moves the cursor without scrolling.
    f.sheet.SetFirstVisible(15, 10); // 15 + 4 visible = 19, not below 19
    EXPECT_TRUE(Press(Key::End));
    EXPECT_EQ(Cursor().column, 19u);
    EXPECT_EQ(FirstVisible().column, 15u);
    // A second End finds the cursor already at the last column and reports no change.
    EXPECT_FALSE(Press(Key::End)); // nothing left to move
}

// Builds a map of 20 columns and 0 rows: a single row, with the row count read as zero.
class OneAxisInput : public SheetInput {
protected:
    // Passes 20 columns and 0 rows to the base fixture.
    OneAxisInput() : SheetInput(20, 0) {}
};

TEST_F(OneAxisInput, HomeAndEndRunAlongTheOnlyRowInEitherView) {
    // The column view is set, yet Home and End still move along columns, because a one-axis map
    // has no rows to run along.
    f.view.rowColumnView = 1;
    Place(7, 0);
    EXPECT_TRUE(Press(Key::End));
    EXPECT_EQ(Cursor(), (GridCell{19, 0}));
    // 19 − 4 + 2 = 17, as in the two-axis map.
    EXPECT_EQ(FirstVisible().column, 17u);
    EXPECT_TRUE(Press(Key::Home));
    EXPECT_EQ(Cursor(), (GridCell{0, 0}));
    EXPECT_EQ(FirstVisible().column, 0u);
}

// --- Selection commands -------------------------------------------------------------------

struct SelectionCase {
    // Label used in failure messages.
    const char* name;
    // The key for this command. The test presses it with Ctrl unless it is Escape.
    int32_t key; // with Ctrl, except Escape
    // The menu command that must give the same selection as the key.
    int32_t menuId;
    // Selects the row/column view. In that view the line commands work on the cursor's column
    // instead of its row.
    bool columnView;
    // The selection expected after the command, as column, row, column, row.
    SelectionRect expected;
};

// Cursor (7, 12) in the 20 × 30 map.
const SelectionCase kSelectionCommands[] = {
    {"all", Key::Letter('A'), C::SelectAll, false, {0, 0, 19, 29}},
    {"all in column view", Key::Letter('A'), C::SelectAll, true, {0, 0, 19, 29}},
    {"to line start", Key::Letter('Q'), C::SelectToStartOfLine, false, {0, 12, 7, 12}},
    {"to line start, columns", Key::Letter('Q'), C::SelectToStartOfLine, true, {7, 0, 7, 12}},
    {"to line end", Key::Letter('W'), C::SelectToEndOfLine, false, {7, 12, 19, 12}},
    {"to line end, columns", Key::Letter('W'), C::SelectToEndOfLine, true, {7, 12, 7, 29}},
    {"line", Key::Letter('E'), C::SelectAllOfLine, false, {0, 12, 19, 12}},
    {"line, columns", Key::Letter('E'), C::SelectAllOfLine, true, {7, 0, 7, 29}},
    {"deselect", Key::Escape, C::Deselect, false, {7, 12, 7, 12}},
};

// Selection commands replace the selection but must leave the cursor at (7, 12) and the first
// visible cell at (5, 10).
TEST_F(SheetInput, SelectionCommandsByKeyAndMenuNeitherMoveNorScroll) {
    for (Route route : {Route::Key, Route::Menu}) {
        for (const SelectionCase& c : kSelectionCommands) {
            const std::string name = std::string(c.name) + (route == Route::Key ? " key" : " menu");
            Place(7, 12);
            // A prior selection around the cursor shows that each command replaces it rather than
            // extending it.
            Select(6, 11, 8, 13);
            f.sheet.SetFirstVisible(5, 10);
            f.view.rowColumnView = c.columnView ? 1 : 0;
            // Ctrl is held for every key except Escape.
            bool changed = route == Route::Key ? Press(c.key, false, c.key != Key::Escape)
                                               : f.sheet.OnCommand(c.menuId);
            EXPECT_TRUE(changed) << name;
            EXPECT_EQ(Selection(), c.expected) << name;
            EXPECT_EQ(Cursor(), (GridCell{7, 12})) << name;
            EXPECT_EQ(FirstVisible(), (GridCell{5, 10})) << name;
        }
    }
}

// Without Ctrl, A, Q, W and E are not handled: the call returns false and the one-cell selection
// stays.
TEST_F(SheetInput, SelectionLettersNeedCtrl) {
    Place(7, 12);
    Select(7, 12, 7, 12);
    for (char letter : {'A', 'Q', 'W', 'E'}) {
        EXPECT_FALSE(Press(Key::Letter(letter)));
        EXPECT_EQ(Selection(), (SelectionRect{7, 12, 7, 12}));
    }
}

TEST_F(OneAxisInput, LineSelectionsUseTheRowInEitherView) {
    // In a one-axis map the column view still selects along row 0.
    f.view.rowColumnView = 1;
    Place(7, 0);
    // Ctrl+Q selects from column 0 to the cursor.
    EXPECT_TRUE(Press(Key::Letter('Q'), false, true));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 7, 0}));
    EXPECT_TRUE(Press(Key::Letter('W'), false, true));
    EXPECT_EQ(Selection(), (SelectionRect{7, 0, 19, 0}));
    EXPECT_TRUE(Press(Key::Letter('A'), false, true));
    EXPECT_EQ(Selection(), (SelectionRect{0, 0, 19, 0}));
    // Escape collapses the selection back onto the cursor at (7, 0).
    EXPECT_TRUE(Press(Key::Escape));
    EXPECT_EQ(Selection(), (SelectionRect{7, 0, 7, 0}));
}

// --- View toggles -------------------------------------------------------------------------

struct ToggleCase {
    // Label used in failure messages.
    const char* name;
    // false builds a one-axis map, in which several toggles do nothing.
    bool twoAxes;
    // The key or command under test, applied to the sheet. Returns whether the sheet reported a
    // change.
    std::function<bool(CZRKSpreadSheet&)> act;
    // A pointer to the ViewState field that this action should change. It is read after each
    // action.
    uint8_t ViewState::*field;
    // The field's value after each of the four actions. All zeros means the action must not act.
    std::vector<uint8_t> values; // the field after each of four actions
};

// The closure captures key and shift by value, so it can be stored in the case table and called
// later.
std::function<bool(CZRKSpreadSheet&)> KeyAct(int32_t key, bool shift) {
    return [=](CZRKSpreadSheet& s) { return s.OnKeyDown(shift, false, false, key); };
}
std::function<bool(CZRKSpreadSheet&)> MenuAct(int32_t id) {
    return [=](CZRKSpreadSheet& s) { return s.OnCommand(id); };
}
std::function<bool(CZRKSpreadSheet&)> PopupAct(int32_t id) {
    return [=](CZRKSpreadSheet& s) { return s.OnPopupCommand(id); };
}

// Each case applies its action four times and records the watched field after each.
TEST(SheetViewToggles, KeysMenuAndPopupCommands) {
    using V = ViewState;
    // From 0 the field alternates 1, 0, 1, 0.
    const std::vector<uint8_t> toggles = {1, 0, 1, 0};
    // The field starts at 1, so it alternates 0, 1, 0, 1.
    const std::vector<uint8_t> togglesFromOne = {0, 1, 0, 1};
    // A four-state field steps 1, 2, 3 and wraps back to 0.
    const std::vector<uint8_t> cycle = {1, 2, 3, 0};
    // A field that stays 0. The action must also report no change.
    const std::vector<uint8_t> untouched = {0, 0, 0, 0};
    const ToggleCase cases[] = {
        {"F2", true, KeyAct(Key::F2, false), &V::rowColumnView, toggles},
        {"F2, one axis", false, KeyAct(Key::F2, false), &V::rowColumnView, untouched},
        {"Shift+F2 is the graph's", true, KeyAct(Key::F2, true), &V::rowColumnView, untouched},
        {"Shift+F7", true, KeyAct(Key::F7, true), &V::sheetFormat, cycle},
        {"Shift+F7, one axis", false, KeyAct(Key::F7, true), &V::sheetFormat, cycle},
        {"F7", true, KeyAct(Key::F7, false), &V::sheetFormat, untouched},
        {"menu row/column", true, MenuAct(C::ToggleRowColumnView), &V::rowColumnView, toggles},
        {"menu row/column, one axis", false, MenuAct(C::ToggleRowColumnView), &V::rowColumnView,
         untouched},
        {"menu display lines", true, MenuAct(C::CycleDisplayLines), &V::displayLines, cycle},
        {"menu display lines, one axis", false, MenuAct(C::CycleDisplayLines), &V::displayLines,
         untouched},
        {"menu 3D", true, MenuAct(C::Graph3DMode), &V::graph3D, toggles},
        {"menu 3D, one axis", false, MenuAct(C::Graph3DMode), &V::graph3D, untouched},
        {"menu BigMap", false, MenuAct(C::BigMapMode), &V::bigMap, toggles},
        {"menu sheet format", true, MenuAct(C::CycleSpreadsheetFormat), &V::sheetFormat, cycle},
        {"menu horizontal indexed", true, MenuAct(C::ShowHorizontalAxisIndexed),
         &V::horizontalIndexed, togglesFromOne},
        {"menu vertical indexed", true, MenuAct(C::ShowVerticalAxisIndexed), &V::verticalIndexed,
         toggles},
        {"popup row/column", true, PopupAct(P::ToggleRowColumn), &V::rowColumnView, toggles},
        {"popup row/column, one axis", false, PopupAct(P::ToggleRowColumn), &V::rowColumnView,
         untouched},
        {"popup 3D, one axis", false, PopupAct(P::Toggle3DMode), &V::graph3D, toggles},
        {"popup line display", true, PopupAct(P::CycleLineDisplay), &V::displayLines, cycle},
        {"popup line display, one axis", false, PopupAct(P::CycleLineDisplay), &V::displayLines,
         untouched},
        {"popup vertical indexing", true, PopupAct(P::ToggleVerticalIndexing), &V::verticalIndexed,
         toggles},
        {"popup horizontal indexing", true, PopupAct(P::ToggleHorizontalIndexing),
         &V::horizontalIndexed, togglesFromOne},
    };
    for (const ToggleCase& c : cases) {
        // A map of 6 columns, with 5 rows or with one axis.
        SheetFixture f(6, c.twoAxes ? 5 : 0);
        // A separate host map describes f.table. It is bound as both the vertical and the
        // horizontal axis table, so that the indexing commands have tables to work on.
        HostMap tableHost(6, 0, 2);
        CZRKData_Parameter& axisTable = tableHost.Describe(f.table, 1);
        BindAxisTables(f.sheet, &axisTable, &axisTable);
        std::vector<uint8_t> seen;
        for (int step = 0; step < 4; ++step) {
            bool changed = c.act(f.sheet);
            // Reads the watched field through the pointer to member.
            seen.push_back(f.view.*c.field);
            // An action that changes its field must report a change at every step. An untouched
            // one must report none.
            EXPECT_EQ(changed, c.values != untouched) << c.name << " step " << step;
        }
        EXPECT_EQ(seen, c.values) << c.name;
    }
}

TEST(SheetViewToggles, FormatsOutsideTheCycleStartAgain) {
    SheetFixture f(6, 5);
    // Values beyond the last state restart the cycle at 0 rather than counting on. For example, 9
    // becomes 0 and 200 becomes 0.
    f.view.sheetFormat = 9; // as a state string may leave it
    f.view.displayLines = 200;
    EXPECT_TRUE(f.sheet.OnKeyDown(true, false, false, Key::F7));
    EXPECT_TRUE(f.sheet.OnCommand(C::CycleDisplayLines));
    EXPECT_EQ(f.view.sheetFormat, 0);
    EXPECT_EQ(f.view.displayLines, 0);
}

// --- Mapping ------------------------------------------------------------------------------

TEST_F(SheetInput, WhileMappingOnlyTheMenusViewTogglesAct) {
    // acts is true when the action must return true and change one of the format, row/column or
    // BigMap flags.
    struct Case {
        const char* name;
        std::function<bool(CZRKSpreadSheet&)> act;
        bool acts;
    };
    const Case cases[] = {
        {"Right", KeyAct(Key::Right, false), false},
        {"Shift+Down", KeyAct(Key::Down, true), false},
        {"Home", KeyAct(Key::Home, false), false},
        {"End", KeyAct(Key::End, false), false},
        {"Escape", KeyAct(Key::Escape, false), false},
        {"Ctrl+A", [](CZRKSpreadSheet& s) { return s.OnKeyDown(false, true, false, 'A'); }, false},
        {"menu Select All", MenuAct(C::SelectAll), false},
        {"menu Goto Last Cell", MenuAct(C::GotoLastCell), false},
        {"menu sheet format", MenuAct(C::CycleSpreadsheetFormat), false},
        {"GotoLineEnd", [](CZRKSpreadSheet& s) { return s.GotoLineEnd(true); }, false},
        // The keys rest while mapping; the menu's view toggles keep acting.
        {"F2", KeyAct(Key::F2, false), false},
        {"Shift+F7", KeyAct(Key::F7, true), false},
        {"menu row/column", MenuAct(C::ToggleRowColumnView), true},
        {"menu BigMap", MenuAct(C::BigMapMode), true},
    };
    for (const Case& c : cases) {
        // Mapping modes 1 and 4 must behave alike.
        for (uint16_t mode : {1, 4}) {
            // A fresh ViewState per run keeps a toggle from one case from carrying into the next.
            ViewState fresh;
            f.view = fresh;
            Place(3, 4);
            Select(2, 3, 5, 6);
            f.sheet.SetFirstVisible(0, 0);
            f.view.mappingMode = mode;
            // A snapshot for the comparisons that follow.
            const ViewState before = f.view;
            // Neither the cursor nor the selection may move in any case. Only the two menu toggles
            // change a view flag.
            EXPECT_EQ(c.act(f.sheet), c.acts) << c.name << " mode " << mode;
            EXPECT_EQ(Cursor(), CursorOf(before)) << c.name;
            EXPECT_EQ(Selection(), SelectionOf(before)) << c.name;
            EXPECT_EQ(f.view.sheetFormat != before.sheetFormat ||
                          f.view.rowColumnView != before.rowColumnView ||
                          f.view.bigMap != before.bigMap,
                      c.acts)
                << c.name;
        }
    }
}

TEST_F(SheetInput, BigMapWhileMappingBringsTheCursorIntoView) {
    // The cursor (15, 20) lies outside the view, which starts at (0, 0).
    Place(15, 20);
    Select(15, 20, 15, 20);
    EXPECT_TRUE(f.sheet.OnCommand(C::BigMapMode));
    EXPECT_EQ(FirstVisible(), (GridCell{0, 0})); // not mapping: the view stays
    // While mapping, switching BigMap off brings the cursor into view.
    f.view.mappingMode = 2;
    EXPECT_TRUE(f.sheet.OnCommand(C::BigMapMode));
    EXPECT_EQ(f.view.bigMap, 0);
    // The exact scroll is left open. The cursor must lie past the first visible column and row,
    // and the view must have moved off 0.
    EXPECT_GT(FirstVisible().column, 0u);
    EXPECT_LE(FirstVisible().column, 14u);
    EXPECT_GT(FirstVisible().row, 0u);
    EXPECT_LE(FirstVisible().row, 19u);
}

// --- Availability of the menu-210 commands ------------------------------------------------

struct AvailabilityCase {
    // Label used in failure messages.
    const char* name;
    // false builds a one-axis map.
    bool twoAxes;
    // The mapping mode set before the state is queried. 0 means not mapping.
    uint16_t mappingMode;
    // The row/column view: 0 is the row view and 1 the column view.
    uint8_t columnView;
    // Whether an axis table is bound as the vertical table.
    bool verticalTable;
    // Whether an axis table is bound as the horizontal table.
    bool horizontalTable;
    // The command whose state is queried.
    int32_t id;
    // The expected state as enabled, then ticked.
    CommandAvailability expected;
};

// Axis-line commands need the vertical table in the row view and the horizontal table in the
// column view. They are disabled while mapping and on one axis. An indexing item can be ticked
// while disabled. Unknown and popup ids give neither enabled nor ticked.
const AvailabilityCase kAvailability[] = {
    {"row/column, two axes", true, 0, 0, false, false, C::ToggleRowColumnView, {true, false}},
    {"row/column, one axis", false, 0, 0, false, false, C::ToggleRowColumnView, {false, false}},
    {"display lines, one axis", false, 0, 0, false, false, C::CycleDisplayLines, {false, false}},
    {"3D, one axis", false, 0, 0, false, false, C::Graph3DMode, {false, false}},
    {"BigMap while mapping", true, 1, 0, false, false, C::BigMapMode, {true, false}},
    {"layout while mapping", true, 1, 0, false, false, C::CycleSheetGraphPosition, {true, false}},
    {"nudge while mapping", true, 1, 0, false, false, C::NudgeUp, {true, false}},
    {"fine nudge while mapping", true, 3, 0, false, false, C::NudgeDownFine, {true, false}},
    {"maximise while mapping", true, 1, 0, false, false, C::Maximise, {true, false}},
    {"limits dialog", true, 1, 0, false, false, C::GraphDisplayLimits, {true, false}},
    {"select all", false, 0, 0, false, false, C::SelectAll, {true, false}},
    {"select all while mapping", true, 2, 0, false, false, C::SelectAll, {false, false}},
    {"deselect while mapping", true, 2, 0, false, false, C::Deselect, {false, false}},
    {"goto while mapping", true, 4, 0, false, false, C::GotoFirstCell, {false, false}},
    {"tag while mapping", true, 1, 0, false, false, C::TagCell, {false, false}},
    {"copy while mapping", true, 1, 0, false, false, C::Copy, {false, false}},
    {"format while mapping", true, 1, 0, false, false, C::CycleSpreadsheetFormat, {false, false}},
    {"imported data", true, 0, 0, false, false, C::ViewImportedCellData, {true, false}},
    {"axis value, row view, vertical table",
     true,
     0,
     0,
     true,
     false,
     C::ChangeAxisValueOfLine,
     {true, false}},
    {"insert, row view, horizontal table only",
     true,
     0,
     0,
     false,
     true,
     C::InsertAxisLine,
     {false, false}},
    {"delete, column view, horizontal table",
     true,
     0,
     1,
     false,
     true,
     C::DeleteAxisLine,
     {true, false}},
    {"delete, column view, vertical table only",
     true,
     0,
     1,
     true,
     false,
     C::DeleteAxisLine,
     {false, false}},
    {"insert while mapping", true, 1, 1, true, true, C::InsertAxisLine, {false, false}},
    {"insert, one axis", false, 0, 1, true, true, C::InsertAxisLine, {false, false}},
    {"horizontal indexed without table",
     true,
     0,
     0,
     false,
     false,
     C::ShowHorizontalAxisIndexed,
     {false, true}},
    {"horizontal indexed with table",
     true,
     2,
     0,
     false,
     true,
     C::ShowHorizontalAxisIndexed,
     {true, true}},
    {"vertical indexed with table",
     true,
     0,
     0,
     true,
     false,
     C::ShowVerticalAxisIndexed,
     {true, false}},
    {"unknown id", true, 0, 0, true, true, 32768, {false, false}},
    {"popup id", true, 0, 0, true, true, P::Deselect, {false, false}},
};

// Each case builds its own sheet, so bindings and flags do not carry over between cases.
TEST(SheetCommandState, EnabledAndTicked) {
    for (const AvailabilityCase& c : kAvailability) {
        SheetFixture f(6, c.twoAxes ? 5 : 0);
        HostMap tableHost(6, 0, 2);
        CZRKData_Parameter& axisTable = tableHost.Describe(f.table, 1);
        // The same table is bound as the vertical table, the horizontal table, both or neither, as
        // the case asks.
        BindAxisTables(f.sheet, c.verticalTable ? &axisTable : nullptr,
                       c.horizontalTable ? &axisTable : nullptr);
        f.view.mappingMode = c.mappingMode;
        f.view.rowColumnView = c.columnView;
        EXPECT_EQ(f.sheet.CommandState(c.id), c.expected) << c.name;
    }
}

// With both tables bound every item is enabled. Each tick then mirrors its flag: 3D, BigMap and
// vertical indexing are on, and horizontal indexing is off.
TEST(SheetCommandState, TicksFollowTheFlags) {
    SheetFixture f(6, 5);
    HostMap tableHost(6, 0, 2);
    CZRKData_Parameter& axisTable = tableHost.Describe(f.table, 1);
    BindAxisTables(f.sheet, &axisTable, &axisTable);
    f.view.graph3D = 1;
    f.view.bigMap = 1;
    f.view.horizontalIndexed = 0;
    f.view.verticalIndexed = 1;
    EXPECT_EQ(f.sheet.CommandState(C::Graph3DMode), (CommandAvailability{true, true}));
    EXPECT_EQ(f.sheet.CommandState(C::BigMapMode), (CommandAvailability{true, true}));
    EXPECT_EQ(f.sheet.CommandState(C::ShowHorizontalAxisIndexed),
              (CommandAvailability{true, false}));
    EXPECT_EQ(f.sheet.CommandState(C::ShowVerticalAxisIndexed), (CommandAvailability{true, true}));
}

TEST(SheetCommandState, AppliedToTheOptionsMenuBeforeItOpens) {
    SheetFixture f(6, 5);
    f.view.mappingMode = 1;
    f.view.bigMap = 1;
    platform::Menu menu = LoadOptionsMenu();
    // Writes each known command's enabled and ticked state into the loaded menu items.
    f.sheet.SetCommandStates(menu.items);
    auto state = [&](int32_t id) {
        const platform::MenuItem* item = menu.Find(id);
        // A command missing from the menu yields the default CommandAvailability.
        return item ? CommandAvailability{item->enabled, item->checked} : CommandAvailability{};
    };
    EXPECT_EQ(state(C::BigMapMode), (CommandAvailability{true, true}));
    EXPECT_EQ(state(C::SelectAll), (CommandAvailability{false, false})); // in "Selection"
    EXPECT_EQ(state(C::NudgeUp), (CommandAvailability{true, false}));    // in "Edit"
    EXPECT_EQ(state(C::GotoLastCell), (CommandAvailability{false, false}));
    EXPECT_EQ(state(C::ChangeAxisValueOfLine), (CommandAvailability{false, false}));
    // Only the items of the first top-level menu are checked. Those that open submenus must stay
    // enabled even while mapping.
    for (const platform::MenuItem& item : menu.items.front().submenu) {
        if (!item.submenu.empty()) { // only command items change; submenus stay open
            EXPECT_TRUE(item.enabled);
        }
    }
}

// --- Key up -------------------------------------------------------------------------------

TEST_F(SheetInput, PageKeyUpReportsTheCursorCellInMappingModeOne) {
    // reported is true when the key-up must send one cellsAltered event for the cursor cell.
    struct Case {
        uint16_t mode;
        int32_t key;
        bool reported;
    };
    const Case cases[] = {
        {1, Key::Prior, true},  {1, Key::Next, true}, {0, Key::Prior, false},
        {2, Key::Next, false},  {1, Key::F12, false}, {1, Key::Letter('C'), false},
        {4, Key::Prior, false},
    };
    // Records the events that the sheet sends to its host.
    RecordingEvents events;
    f.sheet.SetOutInterface(&events);
    Place(7, 12);
    Select(7, 12, 7, 12);
    for (const Case& c : cases) {
        events.cellsAltered.clear();
        f.view.mappingMode = c.mode;
        // Releasing a key returns false in every case, whether or not it reports.
        EXPECT_FALSE(Release(c.key));
        std::vector<RecordingEvents::CellAltered> expected;
        if (c.reported)
            expected.push_back({0, 0, 7 * 30 + 12});
        EXPECT_EQ(events.cellsAltered, expected) << "mode " << c.mode << " key " << c.key;
    }
    // Unsets the host interface, so there is nowhere left to report to.
    f.sheet.SetOutInterface(nullptr);
    f.view.mappingMode = 1;
    EXPECT_FALSE(Release(Key::Prior)); // no host interface: nothing to tell
}

// --- Keeping the cursor inside the grid ---------------------------------------------------

// The host shrinks the map between paints; the next input brings the cursor, the second
// cursor, the selection and the shift anchor back inside, and reports a repaint even when
// the key itself does nothing.
TEST_F(SheetInput, AHostThatShrinksTheMapPullsEverythingBackIntoTheGrid) {
    // The cursor (15, 25) and the selection up to (19, 29) lie outside the map once it shrinks to
    // 8 × 12.
    Place(15, 25);
    Select(10, 20, 19, 29);
    f.host.axisPoints[1] = 8;       // columns
    f.host.axisPoints[0] = 12;      // rows
    // The cursor is pulled to the last cell (7, 11), and Right is then refused there. The pull
    // itself counts as a change.
    EXPECT_TRUE(Press(Key::Right)); // refused at the new edge, yet the cursor moved
    EXPECT_EQ(Cursor(), (GridCell{7, 11}));
    EXPECT_EQ(Cursor2Of(f.view), (GridCell{7, 11}));
    EXPECT_EQ(Selection(), (SelectionRect{7, 11, 7, 11}));
    // Everything is now inside the grid and Right is still refused, so nothing changed.
    EXPECT_FALSE(Press(Key::Right));
}

TEST_F(SheetInput, ASelectionPartlyOutsideIsCutToTheGrid) {
    Place(4, 5);
    // The selection starts inside the shrunk grid but ends outside it.
    Select(2, 3, 19, 29);
    f.host.axisPoints[1] = 8;
    f.host.axisPoints[0] = 12;
    // Only the out-of-range corner is cut, to (7, 11). The cursor, already inside, stays.
    EXPECT_TRUE(f.sheet.KeepInsideGrid());
    EXPECT_EQ(Selection(), (SelectionRect{2, 3, 7, 11}));
    EXPECT_EQ(Cursor(), (GridCell{4, 5}));
    // A second call finds nothing outside and reports no change.
    EXPECT_FALSE(f.sheet.KeepInsideGrid());
}

TEST_F(SheetInput, TheShiftAnchorIsHeldToTheGridToo) {
    Place(15, 25);
    Select(15, 25, 15, 25);
    // Shift+Right sets the anchor at (15, 25).
    Press(Key::Right, true); // anchor (15, 25), cursor (16, 25)
    f.host.axisPoints[1] = 8;
    f.host.axisPoints[0] = 12;
    // The anchor is clamped to (7, 11) just as the cursor is. The cursor, pulled to (7, 11), then
    // steps left to (6, 11).
    EXPECT_TRUE(Press(Key::Left, true));
    EXPECT_EQ(Cursor(), (GridCell{6, 11}));
    EXPECT_EQ(Selection(), (SelectionRect{6, 11, 7, 11}));
}

TEST_F(OneAxisInput, RowsStayAtZeroInAOneAxisMap) {
    // The rows 3 and 1..5 cannot exist in a one-axis map. They are set here to show the clamp to
    // row 0.
    Place(4, 3); // left by a two-axis binding or a state string
    Select(2, 1, 6, 5);
    // Rows are cut to 0 and columns inside the 20 are kept.
    EXPECT_TRUE(f.sheet.KeepInsideGrid());
    EXPECT_EQ(Cursor(), (GridCell{4, 0}));
    EXPECT_EQ(Selection(), (SelectionRect{2, 0, 6, 0}));
}

// A sheet with no map, no columns or a negative row count has no cells. Each handler must then
// return false and change no view field.
TEST(SheetWithoutCells, HandlersDoNothing) {
    struct Case {
        const char* name;
        std::function<void(SheetFixture&)> unbind;
    };
    const Case cases[] = {
        {"no map", [](SheetFixture& f) { f.sheet.SetMap(nullptr, false); }},
        {"no columns", [](SheetFixture& f) { f.host.axisPoints[1] = 0; }},
        {"negative rows", [](SheetFixture& f) { f.host.axisPoints[0] = -4; }},
    };
    for (const Case& c : cases) {
        SheetFixture f(6, 5);
        // Painting first shows that the refusals come from the missing cells, not from an
        // unpainted view.
        f.Paint({0, 0, 272, 200});
        // A cursor at column 3 would move on Left if there were cells.
        f.view.cursorX = 3;
        // Removes the cells after painting, in the way this case names.
        c.unbind(f);
        // A snapshot for the comparisons that follow.
        const ViewState before = f.view;
        EXPECT_FALSE(f.sheet.OnKeyDown(false, false, false, Key::Left)) << c.name;
        EXPECT_FALSE(f.sheet.OnKeyDown(false, true, false, Key::Letter('A'))) << c.name;
        EXPECT_FALSE(f.sheet.OnKeyDown(false, false, false, Key::F2)) << c.name;
        EXPECT_FALSE(f.sheet.OnCommand(C::BigMapMode)) << c.name;
        EXPECT_FALSE(f.sheet.OnPopupCommand(P::Toggle3DMode)) << c.name;
        EXPECT_FALSE(f.sheet.GotoLineEnd(true)) << c.name;
        EXPECT_FALSE(f.sheet.OnChar(u'5')) << c.name;
        EXPECT_FALSE(f.sheet.KeepInsideGrid()) << c.name;
        EXPECT_EQ(f.view.cursorX, before.cursorX) << c.name;
        EXPECT_EQ(f.view.selX2, before.selX2) << c.name;
        EXPECT_EQ(f.view.rowColumnView, before.rowColumnView) << c.name;
        EXPECT_EQ(f.view.bigMap, before.bigMap) << c.name;
        EXPECT_EQ(f.view.graph3D, before.graph3D) << c.name;
    }
}

} // namespace
} // namespace zrk::test
