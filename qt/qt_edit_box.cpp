#include "qt/qt_edit_box.h"

#include "platform/codes.h"
#include "qt/qt_convert.h"
#include "qt/qt_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

#include <utility>

namespace platform {

QtEditBox::QtEditBox(QWidget* parent, const EditBoxStyle& style,
                     std::function<void(int32_t)> forward)
    : QLineEdit(parent), m_forward(std::move(forward)), m_forwardArrows(style.forwardArrows) {
    setFrame(false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, ToQColor(style.background));
        colours.setColor(group, QPalette::Window, ToQColor(style.background));
        colours.setColor(group, QPalette::Text, ToQColor(style.text));
    }
    setPalette(colours);
}

bool QtEditBox::HandsOn(int32_t key) const {
    switch (key) {
    case Key::Return:
    case Key::Escape:
    case Key::Prior:
    case Key::Next:
        return true;
    default:
        return m_forwardArrows && Key::IsArrow(key);
    }
}

bool QtEditBox::event(QEvent* event) {
    // The keys handed on are the box's own, whatever shortcuts the host has defined.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandsOn(VirtualKeyOf(key->key(), key->modifiers()))) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QtEditBox::keyPressEvent(QKeyEvent* event) {
    const int32_t key = VirtualKeyOf(event->key(), event->modifiers());
    event->accept();
    if (m_forward && HandsOn(key)) {
        // A copy: the control usually destroys the box from inside this call.
        auto forward = m_forward;
        forward(key);
        return;
    }
    QLineEdit::keyPressEvent(event);
    event->accept();
}

void QtEditBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    event->accept();
}

void QtEditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus only for a moment; the entry stays open.
    if (!m_forward || event->reason() == Qt::PopupFocusReason)
        return;
    auto forward = m_forward;
    forward(Key::Return);
}

} // namespace platform
