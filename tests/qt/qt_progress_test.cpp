// The progress of a long operation through the control window's site: a window-modal progress
// dialog that shows only for work that lasts, keeps input away from the control, and cancels
// from its Cancel button, Escape or its close box. Every loop here has a deadline, and the
// dialog is acted on from a timer that runs inside the steps' event loop.
#include "window_fixture.h"

#include "qt/qt_progress.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <limits>
#include <ostream>
#include <thread>

namespace platform::test {
namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

TEST(QtProgressPerMille, MapsAnyCountsOntoTheBar) {
    struct Case {
        uint64_t done, total;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0}, // nothing to do yet
        {5, 0, 0}, // a total of 0 is no progress, not a division by 0
        {0, 10, 0},
        {1, 3, 333},
        {2, 3, 666},
        {10, 10, 1000},
        {11, 10, 1000},        // past the end stays full
        {kMax / 2, kMax, 499}, // (2^63 - 1) / (2^64 - 1) = 0.4999…
        {kMax - 1, kMax, 999}, // done × 1000 would overflow 64 bits
        {kMax, kMax, 1000},
        {uint64_t(1) << 40, uint64_t(1) << 41, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtProgress::PerMille(c.done, c.total), c.expected) << c.done << " of " << c.total;
}

class ProgressFixture : public WindowFixture {
protected:
    QProgressDialog* Shown() const {
        for (auto* dialog : window->findChildren<QProgressDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Steps through `total` steps of `stepMs` each until a step answers false or `limit`
    // passes; the number of steps that answered true.
    int Run(int total, int stepMs, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        QElapsedTimer clock;
        clock.start();
        int passed = 0;
        for (int done = 1; done <= total && clock.elapsed() < limit.count(); ++done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
            lastDone = uint64_t(done);
            if (!site().StepProgress(lastDone, uint64_t(total)))
                return passed;
            ++passed;
        }
        return passed;
    }

    uint64_t lastDone = 0;
};

TEST_F(ProgressFixture, AShortJobShowsNothing) {
    site().BeginProgress(u"Import Log File", u"/data/short.log");
    ASSERT_NE(site().Progress(), nullptr);
    bool everShown = false;
    for (uint64_t done = 1; done <= 10; ++done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(site().StepProgress(done, 10));
        everShown = everShown || Shown();
    }
    EXPECT_FALSE(everShown) << "10 ms of work shows no dialog";
    site().EndProgress();
    EXPECT_EQ(site().Progress(), nullptr);
    EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty()) << "EndProgress deletes it";
    EXPECT_TRUE(site().StepProgress(1, 2)) << "a step without a progress goes on";
}

// How the user cancels, acting on the shown dialog.
struct CancelWay {
    const char* name;
    std::function<void(QProgressDialog&)> act;
};

void PrintTo(const CancelWay& way, std::ostream* os) {
    *os << way.name;
}

class ProgressCancel : public ProgressFixture, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(ProgressCancel, ALongJobShowsAWindowModalDialogThatCancels) {
    site().BeginProgress(u"Import Log File", u"/data/long run.log");
    QElapsedTimer clock;
    clock.start();
    struct Seen {
        qint64 afterMs = -1;
        QString title, label, button;
        int minimum = -1, maximum = -1, value = -1;
        uint64_t done = 0;
        Qt::WindowModality modality = Qt::NonModal;
        bool autoClose = true, autoReset = true;
    } seen;
    // Once the dialog shows, the timer looks at it, tries to reach the control with a key and
    // a click through the window system, and then cancels the way of this case.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QProgressDialog* dialog = Shown();
        if (!dialog || seen.afterMs >= 0)
            return;
        seen = {clock.elapsed(),          dialog->windowTitle(), dialog->labelText(), {},
                dialog->minimum(),        dialog->maximum(),     dialog->value(),     lastDone,
                dialog->windowModality(), dialog->autoClose(),   dialog->autoReset()};
        if (auto* cancel = dialog->findChild<QPushButton*>())
            seen.button = cancel->text();
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        GetParam().act(*dialog);
    });
    timer.start(10);

    const int passed = Run(10000, 2);
    EXPECT_LT(passed, 10000) << "a step answered false";
    ASSERT_GE(seen.afterMs, 0) << "the dialog never showed";
    EXPECT_FALSE(site().StepProgress(lastDone + 1, 10000)) << "cancelled stays cancelled";
    EXPECT_TRUE(site().Progress()->Cancelled());

    EXPECT_EQ(seen.title, "Import Log File");
    EXPECT_EQ(seen.label, "/data/long run.log");
    EXPECT_EQ(seen.button, "Cancel");
    EXPECT_EQ(seen.minimum, 0);
    EXPECT_EQ(seen.maximum, 1000);
    EXPECT_EQ(seen.value, QtProgress::PerMille(seen.done, 10000));
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_FALSE(seen.autoClose);
    EXPECT_FALSE(seen.autoReset);
    EXPECT_EQ(handler.Entries("down"), RecordingWindowHandler::Log{}) << "no key reached it";
    EXPECT_EQ(handler.Entries("left"), RecordingWindowHandler::Log{}) << "no click reached it";

    site().EndProgress();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgressCancel,
    ::testing::Values(
        CancelWay{"CancelButton", [](QProgressDialog& d) { d.findChild<QPushButton*>()->click(); }},
        CancelWay{"Escape", [](QProgressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        CancelWay{"CloseBox", [](QProgressDialog& d) { d.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, AProgressLeftRunningIsNoObstacleToTheNext) {
    site().BeginProgress(u"First", u"one");
    QPointer<QProgressDialog> first = site().Progress()->Dialog();
    site().BeginProgress(u"Second", u"two");
    EXPECT_TRUE(first.isNull()) << "calls never nest: the first one ends";
    EXPECT_EQ(site().Progress()->Dialog()->windowTitle(), "Second");
    site().Shutdown(); // the window is going
    EXPECT_EQ(site().Progress(), nullptr);
    EXPECT_FALSE(site().StepProgress(1, 2)) << "work in a going window is abandoned";
}

} // namespace
} // namespace platform::test
