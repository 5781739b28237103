// Test support for the sheet's keyboard, mouse and command handling: a sheet of 20 columns by
// 30 rows painted so that 4 whole columns and 9 whole rows show, with helpers to place the
// cursor and selection, press keys and find points on cells and headings.
#pragma once

#include "sheet_test_support.h"
#include "tests/support/recording_display_events.h"

#include "api/zrk_interfaces.h"
#include "platform/codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace zrk {

inline void PrintTo(const GridCell& c, std::ostream* os) {
    *os << "(" << c.column << ", " << c.row << ")";
}

namespace test {

struct SelectionRect {
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    uint32_t x2 = 0;
    uint32_t y2 = 0;
    bool operator==(const SelectionRect&) const = default;
};

inline void PrintTo(const SelectionRect& r, std::ostream* os) {
    *os << "columns " << r.x1 << ".." << r.x2 << " rows " << r.y1 << ".." << r.y2;
}

inline SelectionRect SelectionOf(const ViewState& v) {
    return {v.selX1, v.selY1, v.selX2, v.selY2};
}

inline GridCell CursorOf(const ViewState& v) {
    return {v.cursorX, v.cursorY};
}

inline GridCell Cursor2Of(const ViewState& v) {
    return {v.cursor2X, v.cursor2Y};
}

// The host's outgoing interface, recording what it receives.
using RecordingEvents = RecordingDisplayEvents;

// A scripted window that also counts how often a timer was (re)started.
class CountingSite : public platform::ScriptedControlSite {
public:
    void StartTimer(int32_t id, int32_t milliseconds) override {
        ++timerStarts;
        ScriptedControlSite::StartTimer(id, milliseconds);
    }
    int timerStarts = 0;
};

// 20 × 30 cells in a 272 × 200 sheet: 4 whole columns and 9 whole rows show. Pass ny = 0 for
// a one-axis map of nx cells.
class SheetInput : public ::testing::Test {
protected:
    explicit SheetInput(int32_t nx = 20, int32_t ny = 30) : f(nx, ny) {
        f.owner.site = &site;
        f.Paint(kArea);
    }

    static constexpr platform::Rect kArea{0, 0, 272, 200};

    void Place(uint32_t x, uint32_t y) {
        f.view.cursorX = f.view.cursor2X = x;
        f.view.cursorY = f.view.cursor2Y = y;
    }
    void Select(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        f.view.selX1 = x1;
        f.view.selY1 = y1;
        f.view.selX2 = x2;
        f.view.selY2 = y2;
    }
    bool Press(int32_t key, bool shift = false, bool ctrl = false) {
        return f.sheet.OnKeyDown(shift, ctrl, false, key);
    }
    bool Release(int32_t key, bool shift = false, bool ctrl = false) {
        return f.sheet.OnKeyUp(shift, ctrl, false, key);
    }
    GridCell Cursor() const { return CursorOf(f.view); }
    SelectionRect Selection() const { return SelectionOf(f.view); }
    GridCell FirstVisible() const {
        return {f.sheet.Scroll().firstVisibleColumn, f.sheet.Scroll().firstVisibleRow};
    }

    // The middle of the visible cell (x, y), of the heading of column x and of row y.
    platform::Point CellPoint(uint32_t x, uint32_t y) const {
        platform::Rect r = f.CellRect(x, y);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    platform::Point ColumnHeadingPoint(uint32_t x) const {
        const platform::Rect& h = f.sheet.Layout().columnHeaderRect;
        return {CellPoint(x, f.sheet.Scroll().firstVisibleRow).x, (h.top + h.bottom) / 2};
    }
    platform::Point RowHeadingPoint(uint32_t y) const {
        const platform::Rect& h = f.sheet.Layout().rowHeaderRect;
        return {(h.left + h.right) / 2, CellPoint(f.sheet.Scroll().firstVisibleColumn, y).y};
    }

    SheetFixture f;
    CountingSite site;
};

} // namespace test
} // namespace zrk
