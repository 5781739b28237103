// The control window's scroll bars: range and position as the control sets them, and the
// original notification codes for every user action.
#include "window_fixture.h"

#include "platform/codes.h"
#include "qt/qt_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace platform::test {
namespace {

using Log = RecordingWindowHandler::Log;

// Every test starts with both bars created, given ranges, and with the horizontal bar in `bar` and
// an empty log.
class ScrollBarTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        site().CreateScrollBar(ScrollBarKind::Horizontal, {0, 180, 300, 196});
        site().CreateScrollBar(ScrollBarKind::Vertical, {300, 0, 316, 180});
        // 40 columns with 10 in view, first visible 12: positions 0 to 31.
        site().SetScrollBar(ScrollBarKind::Horizontal, 0, 40, 10, 12);
        site().SetScrollBar(ScrollBarKind::Vertical, 0, 20, 5, 0);
        bar = site().FindScrollBar(ScrollBarKind::Horizontal);
        ASSERT_NE(bar, nullptr);
        // Creating and setting the bars must leave nothing in the log, because later tests compare
        // the whole log.
        handler.log.clear();
    }

    // The centre of a part of a bar, in the bar's coordinates.
    static QPoint PartCentre(QtScrollBar* scrollBar, QStyle::SubControl part) {
        // The option repeats the bar's orientation, range, position and steps, so the style places
        // each sub-control where the bar itself paints it.
        QStyleOptionSlider option;
        option.initFrom(scrollBar);
        option.subControls = QStyle::SC_All;
        option.orientation = scrollBar->orientation();
        option.minimum = scrollBar->minimum();
        option.maximum = scrollBar->maximum();
        option.sliderPosition = scrollBar->sliderPosition();
        option.sliderValue = scrollBar->value();
        option.singleStep = scrollBar->singleStep();
        option.pageStep = scrollBar->pageStep();
        return scrollBar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, part, scrollBar)
            .center();
    }

    // Press and release at the same point, with no move between them, so the click is never taken
    // for a drag.
    void Click(QtScrollBar* scrollBar, QStyle::SubControl part) {
        const QPoint at = PartCentre(scrollBar, part);
        QTest::mousePress(scrollBar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(scrollBar, Qt::LeftButton, {}, at);
    }

    QtScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, RangeAndPageAsTheOriginalTakesThem) {
    EXPECT_EQ(bar->minimum(), 0);
    // Consistent with max − (page − 1): 40 − 9 = 31; 4 − 9 falls below the minimum and is held at
    // 0; a page of 0 takes nothing off, leaving 40.
    EXPECT_EQ(bar->maximum(), 31) << "the last position leaves a whole page in view";
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_EQ(bar->value(), 12);
    EXPECT_EQ(bar->geometry(), QRect(0, 180, 300, 16));

    site().SetScrollBar(ScrollBarKind::Horizontal, 0, 40, 10, 35);
    EXPECT_EQ(bar->value(), 31) << "a position past the end shows the end";
    site().SetScrollBar(ScrollBarKind::Horizontal, 0, 4, 10, 0);
    EXPECT_EQ(bar->maximum(), 0) << "everything in view";
    site().SetScrollBar(ScrollBarKind::Horizontal, 0, 40, 0, 40);
    EXPECT_EQ(bar->maximum(), 40) << "a page of 0";
    site().EnableScrollBar(ScrollBarKind::Horizontal, false);
    EXPECT_FALSE(bar->isEnabled());
    site().MoveScrollBar(ScrollBarKind::Horizontal, {10, 170, 200, 182});
    // The new rect {10, 170, 200, 182} becomes a width of 200 − 10 = 190 and a height of 182 − 170
    // = 12.
    EXPECT_EQ(bar->geometry(), QRect(10, 170, 190, 12));
    EXPECT_TRUE(handler.log.empty()) << "what the control sets is not reported back";
}

TEST_F(ScrollBarTest, ArrowsAndTroughReportLinesAndPagesThenEndScroll) {
    Click(bar, QStyle::SC_ScrollBarAddLine);
    Click(bar, QStyle::SC_ScrollBarSubLine);
    Click(bar, QStyle::SC_ScrollBarAddPage);
    Click(bar, QStyle::SC_ScrollBarSubPage);
    Click(site().FindScrollBar(ScrollBarKind::Vertical), QStyle::SC_ScrollBarAddLine);
    // Each click gives its own code, then the same closing 8 entry; the add-line arrow reports 1,
    // and page clicks report 3 and 2.
    EXPECT_EQ(handler.log, (Log{"scroll h 1 0", "scroll h 8 0", "scroll h 0 0", "scroll h 8 0",
                                "scroll h 3 0", "scroll h 8 0", "scroll h 2 0", "scroll h 8 0",
                                "scroll v 1 0", "scroll v 8 0"}));
    EXPECT_EQ(bar->value(), 12) << "the bar moves only when the control moves it";
}

TEST_F(ScrollBarTest, TheBarShowsWhatTheControlSetsWhileHandling) {
    // The control answers the line notification by setting the position while the click is still
    // being handled.
    handler.onScroll = [&](ScrollBarKind kind, int32_t code, int32_t) {
        if (code == ScrollCode::LineRight)
            site().SetScrollBar(kind, 0, 40, 10, 13);
    };
    Click(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(bar->value(), 13);
    // The slider position must follow the value here, or the thumb would show 12 while the value
    // said 13.
    EXPECT_EQ(bar->sliderPosition(), 13);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenReportsItsPosition) {
    const QPoint from = PartCentre(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(bar, from + QPoint(40, 0));
    QTest::mouseMove(bar, from + QPoint(80, 0));
    // Read before the release, because after it the bar goes back to the control's position.
    const int dragged = bar->sliderPosition();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(80, 0));
    ASSERT_GT(dragged, 12);
    // At least one code 5 entry per mouse move, and the last carries the position the thumb
    // reached.
    const Log tracks = handler.Entries("scroll h 5");
    ASSERT_GE(tracks.size(), 2u);
    EXPECT_EQ(tracks.back(), "scroll h 5 " + std::to_string(dragged));
    const Log expectedEnd{"scroll h 4 " + std::to_string(dragged), "scroll h 8 0"};
    EXPECT_EQ(Log(handler.log.end() - 2, handler.log.end()), expectedEnd);
    EXPECT_EQ(bar->value(), 12) << "released, it shows the control's position again";
}

TEST_F(ScrollBarTest, TheWheelScrollsByLines) {
    const int lines = QApplication::wheelScrollLines();
    const QPoint at(150, 8);
    // An angle delta of −120 is one notch downward; it must produce wheelScrollLines entries with
    // code 1, the same code as the add-line arrow.
    QWheelEvent down(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &down);
    Log expected(size_t(lines), "scroll h 1 0");
    expected.push_back("scroll h 8 0");
    EXPECT_EQ(handler.log, expected);
}

// (The click falls through to the window, as on a disabled child window originally.)
TEST_F(ScrollBarTest, ADisabledBarReportsNothing) {
    site().EnableScrollBar(ScrollBarKind::Horizontal, false);
    Click(bar, QStyle::SC_ScrollBarAddLine);
    EXPECT_TRUE(handler.Entries("scroll").empty());
}

TEST_F(ScrollBarTest, TheControlMayDestroyABarFromItsNotification) {
    // The first notification destroys the bar, so no closing 8 entry may follow it.
    handler.onScroll = [&](ScrollBarKind kind, int32_t, int32_t) { site().DestroyScrollBar(kind); };
    Click(bar, QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(handler.log, Log{"scroll h 3 0"}) << "a destroyed bar reports nothing more";
    EXPECT_FALSE(site().HasScrollBar(ScrollBarKind::Horizontal));
    EXPECT_TRUE(site().HasScrollBar(ScrollBarKind::Vertical));
    // Setting a bar that no longer exists must be ignored, not fail.
    site().SetScrollBar(ScrollBarKind::Horizontal, 0, 1, 1, 0); // no bar: no effect
}

} // namespace
} // namespace platform::test
