// The control in its real Qt window editing host memory through real key and mouse events:
// typing through the in-place edit box (Enter, Escape, a click elsewhere), and a value drag in
// the graph; each edit undone with Ctrl+Z on the window. The map lies between guard bytes, and
// every check reads the host's bytes.
#include "control_window_support.h"
#include "input_host.h"

#include "tests/support/recording_display_events.h"

#include "qt/qt_control_site.h"
#include "qt/qt_edit_box.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zrk::test {
namespace {

constexpr uint32_t kColumns = 12;
constexpr uint32_t kRows = 8;

// A 12 × 8 map of tenths (DescribeTenthsMap), a few cells flagged, in a 640 × 480 window: the
// graph above, the sheet below, the cursor at (0, 0).
class EditInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        map.SetFlags(4, 3, 0x01);
        map.SetFlags(9, 6, 0x40);
        DescribeTenthsMap(map, host);
        host.display->SetOutInterface(&events);
        ASSERT_NO_FATAL_FAILURE(ShowInWindow(host, {640, 480}, window));
        cellsBefore = map.CellBuffer();
        flagsBefore = map.FlagBuffer();
    }
    void TearDown() override {
        if (window)
            CloseWindow(host, window);
        EXPECT_TRUE(map.GuardsIntact());
    }

    const ViewState& View() { return host.View(); }
    platform::QtEditBox* CellBox() {
        return window->QtSite().FindEditBox(CZRKSpreadSheet::kCellEditBoxId);
    }
    QPoint CellPoint(uint32_t x, uint32_t y) {
        return ToQPoint(CellMiddle(host.control->Sheet(), x, y));
    }

    // Arrow keys from (0, 0) to `to`, then Shift+arrows to `extendTo`.
    void SelectWithKeys(GridCell to, GridCell extendTo) {
        for (uint32_t i = 0; i < to.column; ++i)
            QTest::keyClick(window.get(), Qt::Key_Right);
        for (uint32_t i = 0; i < to.row; ++i)
            QTest::keyClick(window.get(), Qt::Key_Down);
        QTest::keyPress(window.get(), Qt::Key_Shift);
        for (uint32_t i = to.column; i < extendTo.column; ++i)
            ArrowWithShiftHeld(window.get(), Qt::Key_Right);
        for (uint32_t i = to.row; i < extendTo.row; ++i)
            ArrowWithShiftHeld(window.get(), Qt::Key_Down);
        QTest::keyRelease(window.get(), Qt::Key_Shift);
        ASSERT_EQ(CursorAt(View()), extendTo);
        ASSERT_EQ(SelectionAt(View()),
                  (std::array<uint32_t, 4>{to.column, to.row, extendTo.column, extendTo.row}));
    }

    // The first key typed into the window opens the cell box with that character and gives it
    // the focus; the rest is typed into the box, where the keyboard now is.
    platform::QtEditBox* StartEntry(char first, const char* rest) {
        QTest::keyClicks(window.get(), QString(QChar(first)));
        platform::QtEditBox* box = CellBox();
        if (box == nullptr) {
            ADD_FAILURE() << "no cell box opened";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 5000));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(rest));
        EXPECT_EQ(map.CellBuffer(), cellsBefore) << "a cell changed while typing";
        return box;
    }

    // Every cell of x1..x2 × y1..y2 changed by `change` counts, every other cell and every flag
    // word as it was.
    void ExpectChangedBy(int64_t change, uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        for (uint32_t x = 0; x < kColumns; ++x) {
            for (uint32_t y = 0; y < kRows; ++y) {
                const bool inBlock = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                EXPECT_EQ(int64_t(map.Cell(x, y)) - int64_t(TenthsCell(x, y)), inBlock ? change : 0)
                    << "cell " << x << ", " << y;
            }
        }
        EXPECT_EQ(map.FlagBuffer(), flagsBefore);
        EXPECT_TRUE(map.GuardsIntact());
    }

    // Ctrl+Z on the window puts back every byte and tells the host nothing.
    void ExpectUndoRestoresEveryByte() {
        const size_t told = events.dataChanged.size();
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(map.CellBuffer(), cellsBefore);
        EXPECT_EQ(map.FlagBuffer(), flagsBefore);
        EXPECT_EQ(events.dataChanged.size(), told);
    }

    GuardedHostMap map{int32_t(kColumns), int32_t(kRows), 2}; // host memory outlives the control
    RecordingDisplayEvents events;
    ControlHost host;
    std::unique_ptr<platform::QtControlWindow> window;
    std::vector<uint8_t> cellsBefore;
    std::vector<uint8_t> flagsBefore;
};

// --- Typing ---------------------------------------------------------------------------------

TEST_F(EditInWindow, EnterStoresTheTypedValueAndCtrlZTakesItBack) {
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyClick(window.get(), Qt::Key_Down);
    platform::QtEditBox* box = StartEntry('4', "2.5");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("42.5"));
    EXPECT_TRUE(events.dataChanged.empty());
    // Over the cursor cell, white on dark blue.
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->geometry().contains(CellPoint(2, 1)));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 0, 127));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 255, 255));

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(CellBox(), nullptr);
    // 42.5 in tenths, most significant byte first, and no other byte touched.
    EXPECT_EQ(map.Cell(2, 1), 425u);
    const size_t at = GuardedHostMap::kGuardBytes + 2 * map.Index(2, 1);
    EXPECT_EQ(map.CellBuffer()[at], 0x01);
    EXPECT_EQ(map.CellBuffer()[at + 1], 0xA9);
    std::vector<uint8_t> expected = cellsBefore;
    expected[at] = 0x01;
    expected[at + 1] = 0xA9;
    EXPECT_EQ(map.CellBuffer(), expected);
    EXPECT_EQ(map.FlagBuffer(), flagsBefore);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_EQ(events.unused, 0);

    // The keyboard is back with the window: Ctrl+Z there undoes the entry.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == window.get(); }, 5000));
    ExpectUndoRestoresEveryByte();
}

TEST_F(EditInWindow, EscapeInTheBoxLeavesEveryByte) {
    ASSERT_NO_FATAL_FAILURE(SelectWithKeys({1, 1}, {3, 2}));
    platform::QtEditBox* box = StartEntry('=', "77");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("=77"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(CellBox(), nullptr);
    EXPECT_EQ(map.CellBuffer(), cellsBefore);
    EXPECT_EQ(map.FlagBuffer(), flagsBefore);
    EXPECT_TRUE(events.None());
    // The selection stays, and the box's focus loss after Escape commits nothing.
    QApplication::processEvents();
    EXPECT_EQ(SelectionAt(View()), (std::array<uint32_t, 4>{1, 1, 3, 2}));
    EXPECT_EQ(map.CellBuffer(), cellsBefore);
}

// A click on another cell takes the keyboard from the box: the entry is committed to the
// selection it was typed for, and the click then moves the cursor.
TEST_F(EditInWindow, AClickElsewhereInTheWindowCommitsTheEntry) {
    ASSERT_NO_FATAL_FAILURE(SelectWithKeys({2, 3}, {4, 4}));
    platform::QtEditBox* box = StartEntry('+', "2.5");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, CellPoint(7, 1));
    EXPECT_EQ(CellBox(), nullptr);
    ExpectChangedBy(25, 2, 3, 4, 4);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_EQ(CursorAt(View()), (GridCell{7, 1}));

    ExpectUndoRestoresEveryByte();
}

// An arrow in the box commits the entry and then moves the cursor, as outside the box.
TEST_F(EditInWindow, AnArrowInTheBoxCommitsAndMovesTheCursor) {
    platform::QtEditBox* box = StartEntry('9', "1");
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(CellBox(), nullptr);
    ExpectChangedBy(910 - int64_t(TenthsCell(0, 0)), 0, 0, 0, 0);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_EQ(CursorAt(View()), (GridCell{0, 1}));
    ExpectUndoRestoresEveryByte();
}

// The window goes while the entry is open: what was typed is kept, as Enter would keep it.
TEST_F(EditInWindow, ClosingTheWindowCommitsTheOpenEntry) {
    ASSERT_NO_FATAL_FAILURE(SelectWithKeys({5, 0}, {5, 1}));
    ASSERT_NE(StartEntry('-', "1"), nullptr);
    CloseWindow(host, window);
    ExpectChangedBy(-10, 5, 0, 5, 1);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
}

// --- The graph's value drag -----------------------------------------------------------------

// A block of four points on three lines, chosen with the keys; the left button goes down on the
// current cell's point in the plot and the pointer moves up in steps: each step moves every
// cell of the block by the change of the current cell, which takes the value under the pointer.
TEST_F(EditInWindow, ALeftDragInTheGraphMovesTheSelectedBlockWithThePointer) {
    ASSERT_NO_FATAL_FAILURE(SelectWithKeys({3, 2}, {6, 4}));
    CZRKActiveGraph& graph = host.control->Graph();
    platform::Point onCell;
    ASSERT_TRUE(graph.GetCurrentCellPoint(onCell));
    const QPoint start = ToQPoint(onCell);
    ASSERT_TRUE(graph.PlotRect().Contains(onCell));

    // Real pointer events through the window system: hover, press, moves, release.
    QWindow* screen = window->windowHandle();
    QTest::mouseMove(screen, start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph.IsCursorInside(); }, 5000));
    EXPECT_EQ(graph.NearestIndex(), 6u);
    QTest::mousePress(screen, Qt::LeftButton, {}, start);
    ASSERT_TRUE(graph.IsLeftDrag());
    EXPECT_EQ(SelectionAt(View()), (std::array<uint32_t, 4>{3, 2, 6, 4})) << "kept";
    EXPECT_EQ(map.CellBuffer(), cellsBefore);

    int64_t lastChange = 0;
    constexpr int kStep = 7;
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = start - QPoint(0, kStep * step);
        ASSERT_GT(at.y(), graph.PlotRect().top);
        QTest::mouseMove(screen, at);
        const int64_t change = int64_t(map.Cell(6, 4)) - int64_t(TenthsCell(6, 4));
        EXPECT_GT(change, lastChange) << "step " << step;
        lastChange = change;
        ExpectChangedBy(change, 3, 2, 6, 4);
        EXPECT_NEAR(float(map.Cell(6, 4)) / 10.0f, graph.DepthValue().value, 0.1f)
            << "the current cell follows the pointer";
    }
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>(5, 1));

    // Released over the sheet, outside the plot: the drag is over, and the pointer back over
    // the plot only hovers.
    const std::vector<uint8_t> dragged = map.CellBuffer();
    QTest::mouseRelease(screen, Qt::LeftButton, {}, CellPoint(1, 1));
    EXPECT_FALSE(graph.IsLeftDrag());
    QTest::mouseMove(screen, start - QPoint(0, 6 * kStep));
    QTest::mouseMove(screen, start + QPoint(0, 2 * kStep));
    EXPECT_EQ(map.CellBuffer(), dragged);
    EXPECT_EQ(events.dataChanged.size(), 5u);
    EXPECT_EQ(SelectionAt(View()), (std::array<uint32_t, 4>{3, 2, 6, 4}));

    ExpectUndoRestoresEveryByte();
    EXPECT_TRUE(map.GuardsIntact());
}

} // namespace
} // namespace zrk::test
