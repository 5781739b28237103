// QtScrollBar: one of the control window's two scroll bars, a QScrollBar that behaves as the
// original platform's scroll-bar control:
//  - range and page as the original takes them: positions run from minimum to
//    maximum - page + 1, and the bar shows the position the control set, nothing else (a
//    click does not move it; the control moves it after handling the notification), except
//    that the thumb follows the pointer while it is dragged;
//  - every user action is reported with the original notification code (platform::ScrollCode):
//    arrows as line left/right (up/down), the trough as page left/right, the thumb as thumb
//    track while dragged and thumb position when released, the ends as left/right, and end
//    scroll when the action is over (button released, or at once after a keyboard, wheel or
//    context-menu action). The position is that of the thumb for the thumb codes and 0
//    otherwise. A wheel notch scrolls by the desktop's wheel lines, one line notification each.
// It never takes the keyboard focus.
#pragma once

#include "platform/codes.h"

#include <QScrollBar>

#include <cstdint>
#include <functional>

namespace platform {

class QtScrollBar final : public QScrollBar {
public:
    using Notify = std::function<void(int32_t code, int32_t position)>;

    QtScrollBar(QWidget* parent, ScrollBarKind kind, Notify notify);

    void SetState(int32_t minimum, int32_t maximum, int32_t page, int32_t position);
    // The bar is going: nothing more is reported.
    void StopNotifying() { m_notify = nullptr; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnAction(int action);
    void OnThumbReleased();
    void OnValueChanged(int value);
    void Report(int32_t code, int32_t position);
    void ShowControlPosition();

    Notify m_notify;
    int32_t m_position = 0; // the position the control last set
    bool m_pressed = false;
    bool m_scrolledWhilePressed = false;
    int m_wheelRemainder = 0; // eighths of a degree not yet turned into lines
};

} // namespace platform
