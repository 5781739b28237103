// QtControlWindow: the control's window, a QWidget that delivers everything to a
// platform::WindowHandler (the control) and gives it a platform::ControlSite over itself.
//
//   auto* window = new platform::QtControlWindow(hostWidget, control); // any parent, any layout
//   control.AttachSite(&window->Site());
//   ...
//   delete window; // the control's OnDestroy runs first, while its edit boxes still exist
//
// Painting: the handler paints through a QtDeviceContext into an image of the widget's size
// that is then shown in one block. Nothing is erased first: the image keeps the last picture
// (and the context its state, as the original class's own device context did) until the
// widget is resized. Invalidate schedules one paint; UpdateNow paints before it returns.
//
// Keys: each press is a key down with its virtual-key code (auto-repeat: further key downs,
// no key ups in between) followed by its characters (qt/qt_keys.h); each release a key up.
// Tab stays with the window instead of moving the focus. The window takes the focus on a click
// and from the host's focus chain. While it has the focus, plain and shifted keys, Ctrl with
// the navigation keys and the standard copy, paste, undo and select-all keys are the window's
// even where the host has shortcuts on them; other Ctrl and Alt combinations go to the host's
// shortcuts first, as a host's accelerators did.
//
// Mouse: left and right button down and up, left double click (in place of the second down;
// a right double click comes as a right button down), and moves with or without a button; a
// drag keeps reporting to the window outside it until the button is released. The window has
// no non-client area, so the non-client mouse events never occur. The
// pointer shape set during a move holds until the next move, which starts from the arrow again
// (the original window class's cursor); a shape set outside a move holds until then too.
//
// The control-private message is a posted event: it arrives through the event loop after the
// posting call returns, never inside it. Activation is reported when the window is a top-level
// window that becomes active (a child window's top level restores its own focus).
#pragma once

#include "platform/control_site.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>

namespace platform {

class QtControlSite;
class QtDeviceContext;

class QtControlWindow final : public QWidget {
public:
    QtControlWindow(QWidget* parent, WindowHandler& handler);
    // Calls WindowHandler::OnDestroy while the edit boxes and scroll bars still exist; after it
    // nothing more reaches the handler.
    ~QtControlWindow() override;

    QtControlWindow(const QtControlWindow&) = delete;
    QtControlWindow& operator=(const QtControlWindow&) = delete;

    ControlSite& Site();
    QtControlSite& QtSite() { return *m_site; }
    WindowHandler& Handler() { return m_handler; }

    // The picture as last painted (null before the first paint).
    QImage Surface() const;
    // Paints `handler` into `target` as the window paints itself (OnPaint with the bounds
    // (0, 0, width, height)); for pictures rendered without a window.
    static void PaintInto(WindowHandler& handler, QImage& target);

    QSize sizeHint() const override { return {400, 300}; }

    // For the site.
    void PaintNow();
    void SetPointerShape(PointerShape shape);
    bool IsKeyDown(int32_t key) const;
    void PostPrivateMessage();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void PaintSurface();
    void DeliverButton(const QMouseEvent& event, MouseEvent left, MouseEvent right);
    void ShowPointerShape(PointerShape shape);
    static bool ClaimsKey(const QKeyEvent& event);

    WindowHandler& m_handler;
    std::unique_ptr<QtControlSite> m_site;
    std::unique_ptr<QtDeviceContext> m_surface;
    bool m_painting = false;
    bool m_destroying = false;
    // Keys down as this window saw them; the modifiers of the key event being handled (the
    // modifier key of that event itself included).
    std::set<int32_t> m_keysDown;
    std::optional<Qt::KeyboardModifiers> m_keyModifiers;
    bool m_inMouseMove = false;
    PointerShape m_moveShape = PointerShape::Arrow;
    PointerShape m_shownShape = PointerShape::Arrow;
};

} // namespace platform
