/*
 * Hosts a control in a Qt widget by turning Qt's paint, key, mouse, focus and activation events
 * into WindowHandler calls. The handler's requests come back through the QtControlSite that the
 * widget owns. Painting renders into an offscreen QtDeviceContext sized to the widget and then
 * copies it to the screen. Key state lives in two places: a set of keys pressed while focused, and
 * the modifiers of the key event in progress. m_destroying is set first in the destructor and
 * stops later paints, private messages and activations.
 */
#include "qt/qt_control_window.h"

#include "qt/qt_control_site.h"
#include "qt/qt_convert.h"
#include "qt/qt_device_context.h"
#include "qt/qt_keys.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace platform {
namespace {

// The type is registered once per process, so event() can tell posted private messages apart from
// Qt's own events.
const QEvent::Type kPrivateMessageEvent = QEvent::Type(QEvent::registerEventType());

Qt::CursorShape CursorOf(PointerShape shape) {
    switch (shape) {
    case PointerShape::Cross:
        return Qt::CrossCursor;
    case PointerShape::SizeNorthSouth:
        return Qt::SizeVerCursor;
    case PointerShape::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

// Only the three modifier keys are mapped; every other key gets NoModifier, which the callers read
// as "not a modifier".
Qt::KeyboardModifier ModifierOf(int32_t key) {
    switch (key) {
    case Key::Shift:
        return Qt::ShiftModifier;
    case Key::Control:
        return Qt::ControlModifier;
    case Key::Menu:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

bool IsNavigationKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Sets the modifiers of the key event being handled for the handler's IsKeyDown calls.
class KeyModifierScope {
public:
    KeyModifierScope(std::optional<Qt::KeyboardModifiers>& slot, const QKeyEvent& event,
                     int32_t key, bool down)
        : m_slot(slot) {
        Qt::KeyboardModifiers modifiers = event.modifiers();
        // Platforms differ on whether a modifier's own press or release counts it.
        if (const Qt::KeyboardModifier own = ModifierOf(key); own != Qt::NoModifier)
            modifiers.setFlag(own, down);
        m_slot = modifiers;
    }
    // Clearing on scope exit makes IsKeyDown fall back to the desktop's state once the handler
    // returns.
    ~KeyModifierScope() { m_slot.reset(); }

private:
    std::optional<Qt::KeyboardModifiers>& m_slot;
};

} // namespace

QtControlWindow::QtControlWindow(QWidget* parent, WindowHandler& handler)
    : QWidget(parent), m_handler(handler), m_site(std::make_unique<QtControlSite>(*this)) {
    // The paint event covers every pixel from the surface image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QtControlWindow::~QtControlWindow() {
    // The flag is set before OnDestroy, so posts, paints and activations caused during it are
    // ignored.
    m_destroying = true;
    m_handler.OnDestroy();
    m_site->Shutdown();
}

ControlSite& QtControlWindow::Site() {
    return *m_site;
}

QImage QtControlWindow::Surface() const {
    return m_surface ? m_surface->Image() : QImage();
}

void QtControlWindow::PaintInto(WindowHandler& handler, QImage& target) {
    QtDeviceContext dc(target);
    handler.OnPaint(dc, Rect{0, 0, target.width(), target.height()});
}

void QtControlWindow::PaintSurface() {
    const Size size{width(), height()};
    // The surface is rebuilt only when the widget's size has changed, so one image is reused
    // across paints.
    if (!m_surface || m_surface->Image().size() != QSize(size.width, size.height))
        m_surface = std::make_unique<QtDeviceContext>(size);
    // The flag lets PaintNow, if the handler calls it during OnPaint, defer to update() instead of
    // re-entering repaint().
    m_painting = true;
    m_handler.OnPaint(*m_surface, Rect{0, 0, size.width, size.height});
    m_painting = false;
}

void QtControlWindow::paintEvent(QPaintEvent*) {
    if (m_destroying || width() <= 0 || height() <= 0)
        return;
    PaintSurface();
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface->Image());
}

void QtControlWindow::PaintNow() {
    // A paint asked for while painting becomes the next paint.
    if (m_painting)
        update();
    else
        repaint();
}

bool QtControlWindow::event(QEvent* event) {
    if (event->type() == kPrivateMessageEvent) {
        if (!m_destroying)
            m_handler.OnPrivateMessage();
        return true;
    }
    // Claimed keys are accepted at ShortcutOverride, so application shortcuts do not take them
    // before keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && ClaimsKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool QtControlWindow::ClaimsKey(const QKeyEvent& event) {
    // The keypad flag is masked so keypad keys count as unmodified. Plain and Shift keys are
    // claimed, and Alt or Meta chords are not. With Control, only navigation, copy, paste, undo
    // and select all are claimed: Ctrl+Home is the control's, Ctrl+S is not.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return true;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    return IsNavigationKey(event.key()) || event.matches(QKeySequence::Copy) ||
           event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Undo) ||
           event.matches(QKeySequence::SelectAll);
}

void QtControlWindow::PostPrivateMessage() {
    // The event is handled later by event(), which drops it if destruction has begun in the
    // meantime.
    if (!m_destroying)
        QCoreApplication::postEvent(this, new QEvent(kPrivateMessageEvent));
}

bool QtControlWindow::focusNextPrevChild(bool) {
    return false; // Tab and Shift+Tab are keys of the control, not focus moves
}

void QtControlWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // A key with no virtual key (0) gets no OnKeyDown but still delivers its characters.
    const int32_t key = VirtualKeyOf(event->key(), event->modifiers());
    KeyModifierScope scope(m_keyModifiers, *event, key, true);
    if (key != 0) {
        m_keysDown.insert(key);
        m_handler.OnKeyDown(key);
    }
    for (char16_t c : CharactersOf(event->key(), event->modifiers(), event->text()))
        m_handler.OnChar(c);
}

void QtControlWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat())
        return; // a held key repeats its key down only
    const int32_t key = VirtualKeyOf(event->key(), event->modifiers());
    KeyModifierScope scope(m_keyModifiers, *event, key, false);
    m_keysDown.erase(key);
    if (key != 0)
        m_handler.OnKeyUp(key);
}

bool QtControlWindow::IsKeyDown(int32_t key) const {
    const Qt::KeyboardModifier modifier = ModifierOf(key);
    if (modifier == Qt::NoModifier)
        return m_keysDown.count(key) != 0;
    // Outside a key event the desktop's own state: a modifier's press or release reports the
    // state before it on some platforms, and keys may change while the focus is elsewhere.
    return m_keyModifiers.value_or(QGuiApplication::queryKeyboardModifiers()).testFlag(modifier);
}

void QtControlWindow::focusOutEvent(QFocusEvent* event) {
    // Keys released while the focus is elsewhere never come back here.
    m_keysDown.clear();
    QWidget::focusOutEvent(event);
}

void QtControlWindow::DeliverButton(const QMouseEvent& event, MouseEvent left, MouseEvent right) {
    const Point at = ToPoint(event.position().toPoint());
    if (event.button() == Qt::LeftButton)
        m_handler.OnMouse(left, at);
    else if (event.button() == Qt::RightButton)
        m_handler.OnMouse(right, at);
}

void QtControlWindow::mousePressEvent(QMouseEvent* event) {
    DeliverButton(*event, MouseEvent::LeftDown, MouseEvent::RightDown);
}

void QtControlWindow::mouseReleaseEvent(QMouseEvent* event) {
    DeliverButton(*event, MouseEvent::LeftUp, MouseEvent::RightUp);
}

void QtControlWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A right double click is reported as another RightDown.
    DeliverButton(*event, MouseEvent::LeftDoubleClick, MouseEvent::RightDown);
}

void QtControlWindow::mouseMoveEvent(QMouseEvent* event) {
    // During OnMouse(Move), SetPointerShape only records the shape, which starts as Arrow; the
    // shape is shown afterwards, so a handler that sets none gets the arrow.
    m_inMouseMove = true;
    m_moveShape = PointerShape::Arrow;
    m_handler.OnMouse(MouseEvent::Move, ToPoint(event->position().toPoint()));
    m_inMouseMove = false;
    ShowPointerShape(m_moveShape);
}

void QtControlWindow::SetPointerShape(PointerShape shape) {
    if (m_inMouseMove)
        m_moveShape = shape;
    else
        ShowPointerShape(shape);
}

void QtControlWindow::ShowPointerShape(PointerShape shape) {
    // setCursor runs only on a change of shape, so repeated moves over a Cross area call it once.
    if (std::exchange(m_shownShape, shape) != shape)
        setCursor(CursorOf(shape));
}

void QtControlWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a top-level widget gaining activation reports OnActivate; losing it reports nothing.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() &&
        !m_destroying)
        m_handler.OnActivate();
}

} // namespace platform
