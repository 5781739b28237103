// InputHost: a ControlHost whose window delivers the user's input. The control is painted at
// the site's client size (800 × 600, layout position 0: the graph above the splitter, the
// spreadsheet below), its events interface records what reaches the host, and the
// helpers press keys with modifiers held on the site, type characters and use the mouse.
//
//   InputHost host(10, 8);
//   host.Press(Key::Right, {.shift = true});   // key down and key up with Shift held
//   host.Mouse(MouseEvent::LeftDown, host.CellPoint(2, 3));
#pragma once

#include "control_host.h"

#include "tests/support/recording_display_events.h"

#include "platform/codes.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

namespace zrk::test {

inline GridCell CursorAt(const ViewState& v) {
    return {v.cursorX, v.cursorY};
}

// The selection as {x1, y1, x2, y2}.
inline std::array<uint32_t, 4> SelectionAt(const ViewState& v) {
    return {v.selX1, v.selY1, v.selX2, v.selY2};
}

inline void PrintTo(const GridCell& c, std::ostream* os) {
    *os << "(" << c.column << ", " << c.row << ")";
}

struct HeldKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A key passed to the host.
using HostKey = RecordingDisplayEvents::UnusedKey;

inline void PrintTo(const HostKey& k, std::ostream* os) {
    *os << (k.down ? "down(" : "up(") << k.shift << ", " << k.ctrl << ", " << k.alt << ", "
        << k.value << ")";
}

// The middle of the visible cell (x, y) in client pixels as the sheet's last paint laid it
// out, checked against the sheet's own hit test.
inline platform::Point CellMiddle(const CZRKSpreadSheet& sheet, uint32_t x, uint32_t y) {
    const SheetScroll& s = sheet.Scroll();
    const SheetMetrics& m = sheet.Metrics();
    const platform::Rect& used = sheet.Layout().usedCellRect;
    const platform::Point p{
        used.left + int32_t(x - s.firstVisibleColumn) * m.cellWidth + m.cellWidth / 2,
        used.top + int32_t(y - s.firstVisibleRow) * m.cellHeight + m.cellHeight / 2};
    EXPECT_EQ(sheet.CellAtPoint(p), (GridCell{x, y}));
    return p;
}

class InputHost : public ControlHost {
public:
    // nx columns × ny rows (ny 0: a one-axis map of nx cells).
    InputHost(int32_t nx, int32_t ny) : map(DescribeMap(nx, ny)) {
        display->SetOutInterface(&events);
        PaintWindow();
    }

    void PaintWindow() { Paint(site.ClientRect()); }
    platform::WindowHandler& Window() { return *control.Get(); }
    CZRKSpreadSheet& Sheet() { return control->Sheet(); }

    void Down(int32_t key, HeldKeys held = {}) {
        Hold(held);
        Window().OnKeyDown(key);
        Hold({});
    }
    void Up(int32_t key, HeldKeys held = {}) {
        Hold(held);
        Window().OnKeyUp(key);
        Hold({});
    }
    // Key down and key up with the same keys held.
    void Press(int32_t key, HeldKeys held = {}) {
        Down(key, held);
        Up(key, held);
    }
    void Type(char16_t character) { Window().OnChar(character); }
    void Mouse(platform::MouseEvent event, platform::Point at) { Window().OnMouse(event, at); }

    // Every cell's raw value and flag word.
    std::vector<RawValue> Cells() const {
        std::vector<RawValue> cells;
        for (int32_t i = 0; i < map.ncells; ++i)
            cells.push_back(map.Cell(CellIndex(i)));
        return cells;
    }
    std::vector<RawValue> Flags() const {
        std::vector<RawValue> flags;
        for (int32_t i = 0; i < map.ncells; ++i)
            flags.push_back(map.Flags(CellIndex(i)));
        return flags;
    }

    void Place(uint32_t x, uint32_t y) {
        View().cursorX = View().cursor2X = x;
        View().cursorY = View().cursor2Y = y;
    }
    void Select(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        View().selX1 = x1;
        View().selY1 = y1;
        View().selX2 = x2;
        View().selY2 = y2;
    }

    platform::Point CellPoint(uint32_t x, uint32_t y) { return CellMiddle(Sheet(), x, y); }
    // A point inside the graph's plot of the last paint.
    platform::Point PlotPoint() {
        const platform::Rect plot = control->Graph().PlotRect();
        EXPECT_FALSE(plot.IsEmpty());
        return {(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    }
    platform::Point SplitterPoint() {
        const platform::Rect bar = control->SplitterBar();
        EXPECT_FALSE(bar.IsEmpty());
        return {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    }

    HostMap& map;
    RecordingDisplayEvents events;

private:
    void Hold(HeldKeys held) { site.SetModifiers(held.shift, held.ctrl, held.alt); }
};

} // namespace zrk::test
