// QtEditBox: a child edit box of the control window (the spreadsheet's in-place entry), a
// borderless QLineEdit in the box's colours. As the original edit control subclass did, it
// hands Enter, Escape, Page Up, Page Down and (while asked) the arrows to the control instead
// of handling them, and reports the loss of the keyboard focus as Enter. Every other key stays
// in the box: nothing typed here reaches the control window's own key handling.
#pragma once

#include "platform/control_site.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>

namespace platform {

class QtEditBox final : public QLineEdit {
public:
    // `forward` receives the virtual-key code of each key the box hands on.
    QtEditBox(QWidget* parent, const EditBoxStyle& style, std::function<void(int32_t)> forward);

    // The box is going: from now on nothing more is handed on (not even its loss of focus).
    void StopForwarding() { m_forward = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool HandsOn(int32_t key) const;

    std::function<void(int32_t)> m_forward;
    bool m_forwardArrows = true;
};

} // namespace platform
