// A shown, focused control window over a RecordingWindowHandler, for the tests of the window
// and its services with real Qt events on the offscreen platform.
#pragma once

#include "recording_window_handler.h"

#include "qt/qt_control_site.h"
#include "qt/qt_control_window.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace platform::test {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QtControlWindow>(nullptr, handler);
        handler.site = &window->Site();
        window->resize(320, 200);
        window->show();
        window->activateWindow();
        window->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
        handler.log.clear();
    }
    void TearDown() override { window.reset(); }

    QtControlSite& site() { return window->QtSite(); }

    RecordingWindowHandler handler;
    std::unique_ptr<QtControlWindow> window;
};

} // namespace platform::test
