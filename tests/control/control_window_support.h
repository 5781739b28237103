// The control of a ControlHost in a real QtControlWindow, for the tests that drive it with real
// Qt key and mouse events.
//
//   ControlHost host;                 // after the host memory, before the window
//   std::unique_ptr<platform::QtControlWindow> window;
//   ASSERT_NO_FATAL_FAILURE(ShowInWindow(host, {640, 480}, window));
//   QTest::keyClick(window.get(), Qt::Key_Right);
//   CloseWindow(host, window);        // in TearDown
#pragma once

#include "control_host.h"

#include "tests/support/guarded_host_map.h"

#include "qt/qt_control_window.h"

#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zrk::test {

// The raw value of cell (x, y) of a TenthsMap: 100.0 + x + 3.7 y in tenths, every cell different.
inline RawValue TenthsCell(uint32_t x, uint32_t y) {
    return 1000 + 10 * x + 37 * y;
}

// Makes `map` a map of two-byte cells holding tenths (scale 0 .. 6553.5, shown and typed with
// one decimal, graph range 0 .. 400), its cells holding TenthsCell, and describes it to the
// host's control through IZRKParameterExchange.
inline void DescribeTenthsMap(GuardedHostMap& map, ControlHost& host) {
    map.host.scalemax = 6553.5f;
    map.host.scaleres = 0.1f;
    map.host.scalepoints = 65536;
    map.host.precision = 1;
    map.host.deprecision = 1;
    map.host.displaymax = 400.0f;
    map.host.displayres = 50.0f;
    for (uint32_t x = 0; x < uint32_t(map.host.axisPoints[1]); ++x)
        for (uint32_t y = 0; y < uint32_t(map.host.axisPoints[0]); ++y)
            map.SetCell(x, y, TenthsCell(x, y));
    map.DescribeThrough(*host.exchange.Get());
}

// Shows the control in a new top-level window of `size` at `position`, waits (bounded) until
// the window is exposed, active and has laid the views out in its first paint.
inline void ShowInWindow(ControlHost& host, QSize size,
                         std::unique_ptr<platform::QtControlWindow>& window, QPoint position = {}) {
    window = std::make_unique<platform::QtControlWindow>(nullptr, *host.control.Get());
    host.control->AttachSite(&window->Site());
    window->move(position);
    window->resize(size);
    window->show();
    window->activateWindow();
    window->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.control->SheetArea().IsEmpty(); }, 5000));
}

// The window goes (its destroy reaches the control) and the control gets its scripted site back.
inline void CloseWindow(ControlHost& host, std::unique_ptr<platform::QtControlWindow>& window) {
    window.reset();
    host.control->AttachSite(&host.site);
}

// An arrow pressed and released while Shift stays held (QTest's key clicks with a modifier
// press and release the modifier around each key).
inline void ArrowWithShiftHeld(QWidget* window, Qt::Key key) {
    QTest::simulateEvent(window, true, key, Qt::ShiftModifier, QString(), false);
    QTest::simulateEvent(window, false, key, Qt::ShiftModifier, QString(), false);
}

inline QPoint ToQPoint(platform::Point p) {
    return {p.x, p.y};
}

} // namespace zrk::test
