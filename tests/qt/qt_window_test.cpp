// The control window with real Qt events: painting, mouse and pointer, timers, the posted
// private message, activation, destruction, the desktop and the clipboard.
#include "image_probe.h"
#include "window_fixture.h"

#include "qt/qt_convert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace platform::test {
namespace {

using Log = RecordingWindowHandler::Log;

// Fills the left part of the bounds red and the rest blue.
void PaintRedBlue(DeviceContext& dc, const Rect& bounds, int32_t split) {
    // split is an absolute x: left of it is red, from split to the right edge is blue.
    dc.FillSolidRect({bounds.left, bounds.top, split, bounds.bottom}, kRed);
    dc.FillSolidRect({split, bounds.top, bounds.right, bounds.bottom}, kBlue);
}

TEST_F(WindowFixture, PaintsTheHandlersPictureInOneBlock) {
    handler.onPaint = [](DeviceContext& dc, const Rect& bounds) { PaintRedBlue(dc, bounds, 100); };
    // UpdateNow paints within the call, so the bounds are already recorded on the next line.
    site().UpdateNow();
    EXPECT_EQ(handler.lastBounds, (Rect{0, 0, 320, 200}));
    EXPECT_EQ(site().ClientRect(), (Rect{0, 0, 320, 200}));

    // grab() renders the widget as shown, which is compared with the handler's picture.
    const QImage shown = window->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(320, 200));
    EXPECT_EQ(At(shown, 0, 0), kRed);
    EXPECT_EQ(At(shown, 99, 199), kRed);
    EXPECT_EQ(At(shown, 100, 0), kBlue);
    EXPECT_EQ(At(shown, 319, 199), kBlue);
    // Both images are converted to one format, so only pixel values are compared.
    EXPECT_EQ(window->Surface().convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(WindowFixture, NothingIsErasedBetweenPaints) {
    handler.onPaint = [](DeviceContext& dc, const Rect& bounds) { PaintRedBlue(dc, bounds, 100); };
    site().UpdateNow();
    // The next paint covers only the left part: the rest keeps the last picture.
    handler.onPaint = [](DeviceContext& dc, const Rect& bounds) {
        dc.FillSolidRect({0, 0, 50, bounds.bottom}, kYellow);
    };
    site().UpdateNow();
    const QImage surface = window->Surface();
    // The left 50 columns are repainted yellow. Columns 50 to 99 keep the red and the rest keeps
    // the blue from the first paint.
    EXPECT_EQ(At(surface, 10, 10), kYellow);
    EXPECT_EQ(At(surface, 60, 10), kRed);
    EXPECT_EQ(At(surface, 200, 10), kBlue);
}

TEST_F(WindowFixture, InvalidateSchedulesOnePaintAndUpdateNowPaintsAtOnce) {
    const int before = handler.paints;
    site().Invalidate();
    site().Invalidate();
    site().Invalidate();
    EXPECT_EQ(handler.paints, before) << "nothing paints inside the call";
    // Waits for the scheduled paint, with a 5-second limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.paints > before; }, 5000));
    // The extra 50 ms gives any second paint a chance to show up before counting.
    QTest::qWait(50);
    EXPECT_EQ(handler.paints, before + 1) << "the three requests make one paint";

    // UpdateNow paints inside the call, with no waiting needed.
    site().UpdateNow();
    EXPECT_EQ(handler.paints, before + 2);
}

TEST_F(WindowFixture, UpdateNowInsideAPaintBecomesTheNextPaint) {
    bool again = true;
    handler.onPaint = [&](DeviceContext&, const Rect&) {
        // std::exchange returns true only the first time, so only the first paint makes the nested
        // request.
        if (std::exchange(again, false))
            site().UpdateNow();
    };
    const int before = handler.paints;
    site().UpdateNow();
    // The nested request did not paint within the outer UpdateNow.
    EXPECT_EQ(handler.paints, before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.paints == before + 2; }, 5000));
}

TEST(QtControlWindowLayout, FollowsItsLayoutAndPaintsAtItsNewSize) {
    RecordingWindowHandler handler;
    QWidget host;
    // The layout has zero margins, so the window fills the host and the paint bounds equal the
    // host size.
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is a child of host, which deletes it along with the layout.
    auto* window = new QtControlWindow(&host, handler);
    layout->addWidget(window);
    host.resize(250, 150);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.lastBounds == Rect{0, 0, 250, 150}; }, 5000));
    host.resize(300, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.lastBounds == Rect{0, 0, 300, 120}; }, 5000));
    EXPECT_EQ(window->Surface().size(), QSize(300, 120));
}

TEST_F(WindowFixture, MouseButtonsAndDoubleClick) {
    // A double click logs its own event between the two releases. The middle-button click at the
    // end leaves no entry.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(window.get(), Qt::RightButton, {}, QPoint(30, 40));
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, QPoint(31, 41));
    QTest::mouseClick(window.get(), Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_EQ(handler.log, (Log{"left-down 10,20", "left-up 10,20", "left-double 10,20",
                                "left-up 10,20", "right-down 30,40", "right-up 31,41"}));
}

TEST_F(WindowFixture, MovesArriveWithAndWithoutAButton) {
    QTest::mouseMove(window.get(), QPoint(40, 50)); // no button: the window tracks the mouse
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.Entries("move").empty(); }, 5000));
    EXPECT_EQ(handler.Entries("move").back(), "move 40,50");

    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(window.get(), QPoint(12, 14));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(12, 14));
    // A move with a button held also arrives with its position.
    EXPECT_EQ(handler.Entries("move").back(), "move 12,14");
}

TEST_F(WindowFixture, PointerShapeSetDuringAMoveHoldsUntilTheNextMove) {
    // Sets a shape only during moves. A move that meets neither condition sets none.
    handler.onMouse = [&](MouseEvent event, Point at) {
        if (event == MouseEvent::Move && at.x < 100)
            site().SetPointerShape(PointerShape::Cross);
        if (event == MouseEvent::Move && at.y > 150)
            site().SetPointerShape(PointerShape::SizeNorthSouth);
    };
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(window.get(), QPoint(60, 50));
    // The shape chosen during the move is already in effect when mouseMove returns.
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(window.get(), QPoint(200, 160));
    EXPECT_EQ(window->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(window.get(), QPoint(200, 50));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "a move that sets none is the arrow";
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, 50));

    // Outside a move the shape takes effect at once.
    site().SetPointerShape(PointerShape::Cross);
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
}

TEST_F(WindowFixture, PointerPositionClientToScreenAndMovingThePointer) {
    const Point screen = site().ClientToScreen({30, 40});
    // ClientToScreen must agree with Qt's own mapToGlobal.
    EXPECT_EQ(screen, ToPoint(window->mapToGlobal(QPoint(30, 40))));
    site().SetPointerScreenPosition(screen);
    // PointerPosition reports client coordinates again after the pointer is moved by screen
    // position.
    EXPECT_EQ(site().PointerPosition(), (Point{30, 40}));
    EXPECT_EQ(ToPoint(QCursor::pos()), screen);
}

TEST_F(WindowFixture, DesktopIsTheScreenOfTheWindow) {
    const QRect screen = window->screen()->geometry();
    // The desktop rect is the geometry of the screen the window is on.
    EXPECT_EQ(site().DesktopRect(), ToRect(screen));
    EXPECT_GT(site().DesktopRect().Width(), 0);
}

TEST_F(WindowFixture, TimersTickByIdUntilStopped) {
    // Timer ids 1 and 2 tick at 20 and 15 ms, and each tick is logged by id.
    site().StartTimer(1, 20);
    site().StartTimer(2, 15);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return handler.Entries("timer 1").size() >= 2 && !handler.Entries("timer 2").empty();
        },
        5000));
    site().StopTimer(2);
    site().StopTimer(1);
    const size_t ticks = handler.log.size();
    // 80 ms covers four periods of the slower timer.
    QTest::qWait(80);
    EXPECT_EQ(handler.log.size(), ticks) << "stopped timers stay quiet";

    // A timer started again runs again; starting a running timer restarts it.
    site().StartTimer(1, 20);
    site().StartTimer(1, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.log.size() > ticks; }, 5000));
    // The new tick comes from the only timer restarted, id 1.
    EXPECT_EQ(handler.log.back(), "timer 1");
    site().StopTimer(1);
}

TEST_F(WindowFixture, PrivateMessageArrivesAfterThePostingCallReturns) {
    handler.onMouse = [&](MouseEvent event, Point) {
        if (event != MouseEvent::LeftDown)
            return;
        // Two posts before returning: both must arrive, and only after the handler returns.
        site().PostPrivateMessage();
        site().PostPrivateMessage();
        handler.log.push_back("returning");
    };
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(handler.Entries("private").size(), 0u) << "not inside the posting handler";
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.Entries("private").size() == 2; }, 5000));
    // The order is the press, the end of the handler, then both messages.
    EXPECT_EQ(handler.log, (Log{"left-down 10,10", "returning", "private", "private"}));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(WindowFixture, ATopLevelWindowReportsItsActivation) {
    QWidget other;
    other.show();
    // Another window is made active first, so activating the control window is a real change that
    // must be reported.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    handler.log.clear();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(handler.Entries("activate"), Log{"activate"});
}

TEST(QtControlWindowActivation, AChildWindowLeavesTheFocusToItsTopLevel) {
    RecordingWindowHandler handler;
    QWidget host;
    QtControlWindow window(&host, handler);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QCoreApplication::processEvents();
    // Activating the host must not log an activation for the child.
    EXPECT_TRUE(handler.Entries("activate").empty());
}

TEST(QtControlWindowDestroy, OnDestroyRunsWhileTheEditBoxesExistAndNothingFollows) {
    RecordingWindowHandler handler;
    auto window = std::make_unique<QtControlWindow>(nullptr, handler);
    ControlSite& site = window->Site();
    window->resize(200, 100);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The edit box has id 1, holds "12.5" and is focused before destruction.
    site.CreateEditBox(1, {10, 10, 60, 27}, Font{u"Arial", 90, true}, u"12.5", {});
    site.FocusEditBox(1);
    std::u16string textAtDestroy;
    handler.onDestroy = [&] { textAtDestroy = site.EditBoxText(1); };
    QCoreApplication::processEvents(); // activation of the new window
    handler.log.clear();
    // A timer tick and a private message are queued before the window is destroyed. Neither may
    // reach the handler afterwards.
    site.StartTimer(1, 10);
    site.PostPrivateMessage();
    window.reset();
    // 40 ms covers four periods of the 10 ms timer.
    QTest::qWait(40);
    EXPECT_EQ(textAtDestroy, u"12.5");
    EXPECT_EQ(handler.log, Log{"destroy"}) << "no focus loss, tick or message after it";
}

TEST_F(WindowFixture, PaintIntoRendersWithoutAWindow) {
    // With split 3 on an 8 by 4 target, columns 0 to 2 are red and columns 3 to 7 are blue.
    handler.onPaint = [](DeviceContext& dc, const Rect& bounds) { PaintRedBlue(dc, bounds, 3); };
    QImage target(8, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    // PaintInto calls the handler directly on a caller's image, with no window involved.
    QtControlWindow::PaintInto(handler, target);
    EXPECT_EQ(handler.lastBounds, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(At(target, 2, 3), kRed);
    EXPECT_EQ(At(target, 3, 0), kBlue);
}

TEST_F(WindowFixture, ClipboardRoundTripKeepsTabsAndLineEnds) {
    const std::u16string grid = u"1.00\t2.50\t-3\r\n(null)\t4\t\r\n";
    ASSERT_TRUE(site().SetClipboardText(grid));
    EXPECT_TRUE(site().ClipboardHasText());
    // Tabs and CR LF line ends come back unchanged.
    EXPECT_EQ(site().GetClipboardText(), grid);

    // Text another program put there; as with the original format, it ends at a zero.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"7\t8\r\n\0tail", 11));
    EXPECT_EQ(site().GetClipboardText(), u"7\t8\r\n");

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(site().ClipboardHasText());
    // An empty clipboard gives no value at all, not an empty string.
    EXPECT_FALSE(site().GetClipboardText().has_value());
}

} // namespace
} // namespace platform::test
