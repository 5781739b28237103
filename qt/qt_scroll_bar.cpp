/*
 * Wraps a QScrollBar so that each user action becomes a call to the Notify callback, while the bar
 * keeps showing the position the control last set with SetState. The actionTriggered,
 * sliderReleased and valueChanged signals feed OnAction, OnThumbReleased and OnValueChanged, which
 * report codes and then put the bar back at m_position. The mouse handlers track whether a left or
 * middle button is held, so that end scroll waits for its release. The wheel handler turns the
 * accumulated angle into line notifications.
 */
#include "qt/qt_scroll_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace platform {
namespace {

constexpr int kWheelNotch = 120; // eighths of a degree

// The original code of a QAbstractSlider action; -1 for none.
int32_t CodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollCode::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollCode::LineRight;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollCode::PageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollCode::PageRight;
    case QAbstractSlider::SliderToMinimum:
        return ScrollCode::Left;
    case QAbstractSlider::SliderToMaximum:
        return ScrollCode::Right;
    case QAbstractSlider::SliderMove:
        return ScrollCode::ThumbTrack;
    default:
        return -1;
    }
}

bool DragsOrClicks(Qt::MouseButton button) {
    // Only these buttons start a press that defers end scroll; other buttons pass straight to
    // QScrollBar.
    return button == Qt::LeftButton || button == Qt::MiddleButton;
}

} // namespace

QtScrollBar::QtScrollBar(QWidget* parent, ScrollBarKind kind, Notify notify)
    : QScrollBar(kind == ScrollBarKind::Horizontal ? Qt::Horizontal : Qt::Vertical, parent),
      m_notify(std::move(notify)) {
    setFocusPolicy(Qt::NoFocus);
    setSingleStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this, &QtScrollBar::OnAction);
    connect(this, &QAbstractSlider::sliderReleased, this, &QtScrollBar::OnThumbReleased);
    connect(this, &QAbstractSlider::valueChanged, this, &QtScrollBar::OnValueChanged);
}

void QtScrollBar::SetState(int32_t minimum, int32_t maximum, int32_t page, int32_t position) {
    // The last position leaves a whole page in view; a page of 0 means a thumb of default size.
    const int64_t last64 = page > 0 ? int64_t(maximum) - page + 1 : int64_t(maximum);
    const int32_t last = int32_t(std::clamp<int64_t>(last64, minimum, maximum));
    m_position = std::clamp(position, minimum, std::max(minimum, last));
    // Blocked so that the range and value changes made here are not reported back to the control
    // as user scrolls.
    const QSignalBlocker blocker(this);
    setRange(minimum, std::max(minimum, last));
    setPageStep(std::max(page, 1));
    // While the thumb is dragged it stays under the pointer; the stored position is shown on
    // release.
    if (!isSliderDown())
        ShowControlPosition();
}

void QtScrollBar::ShowControlPosition() {
    const QSignalBlocker blocker(this);
    // Both the slider position and the value are set, so the thumb and the value agree with
    // m_position; with signals blocked, OnValueChanged does not run.
    setSliderPosition(m_position);
    setValue(m_position);
}

void QtScrollBar::Report(int32_t code, int32_t position) {
    // After StopNotifying the callback is empty and reports are dropped.
    if (!m_notify)
        return;
    // A copy: the control may destroy the bar while it handles the notification.
    auto notify = m_notify;
    notify(code, position);
}

void QtScrollBar::OnAction(int action) {
    const int32_t code = CodeOf(action);
    if (code < 0)
        return;
    // During a drag, every action of any kind is reported as thumb track at the thumb's position.
    if (isSliderDown()) {
        Report(ScrollCode::ThumbTrack, sliderPosition());
        return;
    }
    Report(code, code == ScrollCode::ThumbTrack ? sliderPosition() : 0);
    // Putting the bar back at the control's position keeps a click from moving it; the control
    // moves it through SetState, possibly already inside Report.
    ShowControlPosition();
    // With a button held, an arrow or trough press can repeat, so end scroll waits for
    // mouseReleaseEvent; a keyboard or menu action ends at once.
    if (m_pressed)
        m_scrolledWhilePressed = true;
    else
        Report(ScrollCode::EndScroll, 0);
}

void QtScrollBar::OnThumbReleased() {
    Report(ScrollCode::ThumbPosition, sliderPosition());
    Report(ScrollCode::EndScroll, 0);
    // Moves the thumb from where it was dropped to the position the control set while handling the
    // notifications.
    ShowControlPosition();
}

// A value set without an action (the context menu's "Scroll here") is the thumb placed there.
void QtScrollBar::OnValueChanged(int value) {
    // A value that arrives during a drag, or that matches the control's position, is not a new
    // placement.
    if (isSliderDown() || value == m_position)
        return;
    Report(ScrollCode::ThumbPosition, value);
    Report(ScrollCode::EndScroll, 0);
    ShowControlPosition();
}

void QtScrollBar::mousePressEvent(QMouseEvent* event) {
    if (DragsOrClicks(event->button())) {
        m_pressed = true;
        m_scrolledWhilePressed = false;
    }
    QScrollBar::mousePressEvent(event);
}

void QtScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    // QScrollBar runs first, so a thumb release is reported by OnThumbReleased before the end
    // scroll below. A drag never sets the deferred flag, so its end scroll is not doubled.
    QScrollBar::mouseReleaseEvent(event);
    if (!DragsOrClicks(event->button()))
        return;
    m_pressed = false;
    if (std::exchange(m_scrolledWhilePressed, false))
        Report(ScrollCode::EndScroll, 0);
}

void QtScrollBar::wheelEvent(QWheelEvent* event) {
    // Accepted so that the wheel never reaches the parent widget, even when the turn is too small
    // for a line.
    event->accept();
    const QPoint turn = event->angleDelta();
    // A horizontal bar prefers a horizontal turn; otherwise the vertical turn is used.
    const int delta = orientation() == Qt::Horizontal && turn.x() != 0 ? turn.x() : turn.y();
    m_wheelRemainder += delta;
    // Division truncates towards zero, so the remainder keeps its sign. Three high-resolution
    // steps of 40 add up to 120 and give one notch on the third step; -120 gives -1 with remainder
    // 0.
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= notches * kWheelNotch;
    if (notches == 0)
        return;
    // Turning the wheel away from the user scrolls towards the start.
    const int32_t code = notches > 0 ? ScrollCode::LineLeft : ScrollCode::LineRight;
    // With three wheel lines, one notch reports three line notifications followed by one end
    // scroll; a setting below 1 counts as 1.
    const int lines = std::abs(notches) * std::max(QApplication::wheelScrollLines(), 1);
    for (int i = 0; i < lines; ++i)
        Report(code, 0);
    Report(ScrollCode::EndScroll, 0);
}

} // namespace platform
