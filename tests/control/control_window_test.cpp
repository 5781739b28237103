// The control in its real Qt window, driven by real key and mouse events: Shift+arrows select,
// and a mouse drag across the right edge keeps scrolling on the window's timer until the
// button is released. The view state and the scroll position are what a user would expect.
#include "control_window_support.h"
#include "input_host.h"

#include "tests/qt/modal_script.h"

#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace zrk::test {
namespace {

// 60 columns do not fit the 640-pixel window; 12 rows do.
class ControlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        host.DescribeMap(60, 12);
        ASSERT_NO_FATAL_FAILURE(ShowInWindow(host, {640, 480}, window));
    }
    void TearDown() override { CloseWindow(host, window); }

    const SheetScroll& Scroll() { return host.control->Sheet().Scroll(); }

    void ArrowWithShiftHeld(Qt::Key key) { zrk::test::ArrowWithShiftHeld(window.get(), key); }

    QPoint CellPoint(uint32_t x, uint32_t y) {
        return ToQPoint(CellMiddle(host.control->Sheet(), x, y));
    }

    ControlHost host;
    std::unique_ptr<platform::QtControlWindow> window;
};

TEST_F(ControlWindow, ShiftArrowsSelectFromTheAnchor) {
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTest::keyPress(window.get(), Qt::Key_Shift);
    ArrowWithShiftHeld(Qt::Key_Right);
    ArrowWithShiftHeld(Qt::Key_Right);
    ArrowWithShiftHeld(Qt::Key_Down);
    const ViewState& v = host.View();
    EXPECT_EQ((GridCell{v.cursorX, v.cursorY}), (GridCell{3, 1}));
    EXPECT_EQ(v.selX1, 1u);
    EXPECT_EQ(v.selX2, 3u);
    EXPECT_EQ(v.selY1, 0u);
    EXPECT_EQ(v.selY2, 1u);
    ArrowWithShiftHeld(Qt::Key_Left);
    EXPECT_EQ(v.selX2, 2u); // shrinks towards the anchor at (1, 0)
    EXPECT_EQ(v.selY1, 0u);

    // Releasing Shift forgets the anchor: the next Shift+Left anchors anew at (2, 1).
    QTest::keyRelease(window.get(), Qt::Key_Shift);
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ((GridCell{v.cursorX, v.cursorY}), (GridCell{1, 1}));
    EXPECT_EQ(v.selX1, 1u);
    EXPECT_EQ(v.selX2, 2u);
    EXPECT_EQ(v.selY1, 1u);
    EXPECT_EQ(v.selY2, 1u);
}

// Moving right past the visible columns scrolls so that the cursor stays one whole cell away
// from the edge, and the selection runs from the anchor all the way.
TEST_F(ControlWindow, ShiftArrowsScrollWithTheCursor) {
    const uint32_t visible = Scroll().visibleColumns;
    ASSERT_GT(visible, 2u);
    ASSERT_LT(visible, 40u);
    QTest::keyPress(window.get(), Qt::Key_Shift);
    for (uint32_t i = 0; i < visible + 3; ++i)
        ArrowWithShiftHeld(Qt::Key_Right);
    QTest::keyRelease(window.get(), Qt::Key_Shift);
    const ViewState& v = host.View();
    EXPECT_EQ(v.cursorX, visible + 3);
    EXPECT_EQ(v.selX1, 0u);
    EXPECT_EQ(v.selX2, visible + 3);
    EXPECT_EQ(Scroll().firstVisibleColumn, 5u); // cursor + 2 - visible
}

TEST_F(ControlWindow, DraggingAcrossTheRightEdgeScrollsUntilTheButtonGoesUp) {
    const QPoint start = CellPoint(1, 3);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    const ViewState& v = host.View();
    EXPECT_EQ((GridCell{v.cursorX, v.cursorY}), (GridCell{1, 3}));

    // Across the cells to the right, then beyond the window's right edge.
    QTest::mouseMove(window.get(), CellPoint(4, 3));
    EXPECT_EQ(v.selX1, 1u);
    EXPECT_EQ(v.selX2, 4u);
    const QPoint outside(window->width() + 30, start.y());
    QTest::mouseMove(window.get(), outside);
    EXPECT_GE(Scroll().firstVisibleColumn, 1u);

    // Timer 1 keeps scrolling, one column per tick, while the pointer stays outside.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Scroll().firstVisibleColumn >= 4; }, 5000));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, outside);
    const uint32_t first = Scroll().firstVisibleColumn;
    const uint32_t selX2 = v.selX2;
    QTest::qWait(350);
    EXPECT_EQ(Scroll().firstVisibleColumn, first) << "the timer outlived the button";
    EXPECT_EQ(v.selX2, selX2);
    EXPECT_FALSE(host.control->Sheet().Input().dragging);

    // The selection grew with the scroll; the cursor stayed where the drag started.
    EXPECT_EQ((GridCell{v.cursorX, v.cursorY}), (GridCell{1, 3}));
    EXPECT_EQ(v.selX1, 1u);
    EXPECT_GT(v.selX2, 4u + 2);
    EXPECT_LT(v.selX2, 60u);
    EXPECT_EQ(v.selY1, 3u);
    EXPECT_EQ(v.selY2, 3u);
}

// The quick help in the real dialog reads as a table: the key column is as wide as its widest
// key, every action starts at that column, and an action that wraps goes on under itself.
TEST_F(ControlWindow, QuickHelpReadsAsATable) {
    QImage shot;
    int keyColumn = -1;
    bool aligned = true;
    platform::test::ModalScript script({[&](QWidget* top) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible())
            return false;
        const auto* text = dialog->findChild<QTextEdit*>();
        for (QTextBlock block = text ? text->document()->begin() : QTextBlock(); block.isValid();
             block = block.next()) {
            if (!block.text().contains(u'\t'))
                continue;
            const int indent = int(block.blockFormat().leftMargin());
            if (keyColumn < 0)
                keyColumn = indent;
            aligned = aligned && indent == keyColumn && block.blockFormat().textIndent() == -indent;
        }
        shot = dialog->grab().toImage();
        dialog->accept();
        return true;
    }});
    host.control->ExecuteCommand(u"quickhelp", u"");
    EXPECT_FALSE(script.TimedOut());
    EXPECT_GT(keyColumn, 0) << "the keys and their actions are not in columns";
    EXPECT_TRUE(aligned);
    QDir().mkpath(ZRK_CONTROL_SNAPSHOT_DIR);
    shot.save(QStringLiteral(ZRK_CONTROL_SNAPSHOT_DIR "/quick_help.png"));
}

} // namespace
} // namespace zrk::test
