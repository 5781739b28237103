#include "module/zrk_control_window.h"

#include "module/about_box.h"
#include "module/zrk_axmapeditor_prop_page.h"

#include "control/zrk_axmapeditor_ctrl.h"
#include "qt/qt_control_window.h"
#include "qt/qt_convert.h"
#include "resources/module_dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zrk {

using platform::HRESULT;

namespace {

// The application, when it is a `App` running on the calling thread.
template <typename App> bool HasApplication() {
    const auto* app = qobject_cast<App*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Windows and dialogs need a QApplication; painting a QGuiApplication.
bool WidgetsAvailable() {
    return HasApplication<QApplication>();
}
bool PaintingAvailable() {
    return HasApplication<QGuiApplication>();
}

QRect Bounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    return QRect(x, y, std::max(width, 0), std::max(height, 0));
}

} // namespace

class CZRKControlWindow::ModalScope {
public:
    explicit ModalScope(CZRKControlWindow& owner) : m_owner(owner) {
        owner.Control().AddRef();
        m_hold = platform::ComPtr<CZRKAXMapEditorCtrl>::Adopt(&owner.Control());
        ++owner.m_modalCalls;
    }
    ~ModalScope() {
        // Called by the host, not from the window's event handling: a destroy the dialog
        // deferred is done at once, unless something else still keeps the window busy.
        if (--m_owner.m_modalCalls == 0 && m_owner.m_destroyPending && !m_owner.Busy())
            m_owner.DeleteWindow();
        // m_hold goes last and may take the control, and this object, with it.
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    platform::ComPtr<CZRKAXMapEditorCtrl> m_hold;
    CZRKControlWindow& m_owner;
};

CZRKControlWindow::CZRKControlWindow(CZRKAXMapEditorCtrl& control)
    : CControlWindowExtension(control) {}

// The control is being destroyed (its window extension goes first): the window goes now, its
// destroy reaching the control while the control is still whole.
CZRKControlWindow::~CZRKControlWindow() {
    m_dying = true;
    DeleteWindow();
}

HRESULT CZRKControlWindow::CreateControlWindow(void* parentWidget, int32_t x, int32_t y,
                                               int32_t width, int32_t height) {
    if (!WidgetsAvailable() || m_window)
        return platform::E_UNEXPECTED;
    auto* window = new platform::QtControlWindow(static_cast<QWidget*>(parentWidget), m_delivery);
    m_window = window;
    m_destroyPending = false;
    window->setGeometry(Bounds(x, y, width, height));
    if (parentWidget == nullptr)
        window->setWindowTitle(platform::ToQString(LoadModuleString(kControlTypeNameString)));
    Control().AttachSite(&window->Site());
    window->show();
    return platform::S_OK;
}

HRESULT CZRKControlWindow::GetControlWidget(void** widget) {
    if (widget == nullptr)
        return platform::E_POINTER;
    *widget = static_cast<QWidget*>(m_window.data());
    return platform::S_OK;
}

HRESULT CZRKControlWindow::SetControlBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (m_window)
        m_window->setGeometry(Bounds(x, y, width, height));
    return platform::S_OK;
}

HRESULT CZRKControlWindow::DestroyControlWindow() {
    if (!m_window)
        return platform::S_OK;
    if (!Busy()) {
        DeleteWindow();
        return platform::S_OK;
    }
    if (!std::exchange(m_destroyPending, true))
        CheckPendingDestroyLater();
    return platform::S_OK;
}

bool CZRKControlWindow::Busy() const {
    return m_deliveries > 0 || m_modalCalls > 0 || HasOpenModal();
}

// The site's menus, message boxes and dialogs (and anything else the window owns that is a
// window of its own) are modal: one that is shown is a modal call in progress, whether a
// delivery or a call of the host opened it.
bool CZRKControlWindow::HasOpenModal() const {
    if (!m_window)
        return false;
    for (const QWidget* child : m_window->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            return true;
    return false;
}

// From the event loop, never inside the window's own event handling. The timer and the queued
// call are the window's: they go with it, should the host take the window first.
void CZRKControlWindow::CheckPendingDestroyLater() {
    auto* timer = new QTimer(m_window.data());
    timer->setInterval(kPendingDestroyCheckMs);
    QObject::connect(timer, &QTimer::timeout, m_window.data(), [this, timer] {
        if (!m_destroyPending || Busy())
            return;
        timer->stop();
        QMetaObject::invokeMethod(
            m_window.data(),
            [this, timer] {
                if (!m_destroyPending)
                    return;
                if (Busy())
                    timer->start(); // busy again meanwhile: look again later
                else
                    DeleteWindow();
            },
            Qt::QueuedConnection);
    });
    timer->start();
}

// Host memory becomes a 32-bit image (0xFFRRGGBB words) that the control paints as its window
// does: OnPaint with the image's bounds.
HRESULT CZRKControlWindow::RenderToImage(uint32_t* pixels, int32_t width, int32_t height,
                                         int32_t strideBytes) {
    if (pixels == nullptr)
        return platform::E_POINTER;
    // Rows are reached as whole 32-bit words, so the pixels and the stride must keep them
    // aligned.
    const bool aligned = reinterpret_cast<uintptr_t>(pixels) % alignof(uint32_t) == 0 &&
                         strideBytes % int32_t(sizeof(uint32_t)) == 0;
    if (width < 1 || height < 1 || int64_t(strideBytes) < int64_t(width) * 4 || !aligned)
        return platform::E_INVALIDARG;
    if (!PaintingAvailable())
        return platform::E_UNEXPECTED;
    QImage image(reinterpret_cast<uchar*>(pixels), width, height, strideBytes,
                 QImage::Format_RGB32);
    if (image.isNull())
        return platform::E_INVALIDARG; // beyond what an image can address
    platform::QtControlWindow::PaintInto(Control(), image);
    // The picture was laid out at its own size (scroll bars included): the window lays itself
    // out again at its next paint.
    if (m_window && m_window->size() != image.size())
        Control().Repaint();
    return platform::S_OK;
}

HRESULT CZRKControlWindow::AboutBox() {
    if (!WidgetsAvailable())
        return platform::E_UNEXPECTED;
    ModalScope modal(*this);
    ShowAboutBox(m_window.data());
    return platform::S_OK;
}

HRESULT CZRKControlWindow::ShowProperties() {
    if (!WidgetsAvailable())
        return platform::E_UNEXPECTED;
    ModalScope modal(*this);
    CZRKAXMapEditorPropPage::New()->ShowFrame(m_window.data());
    return platform::S_OK;
}

void CZRKControlWindow::EnterDelivery() {
    if (m_deliveries++ == 0 && !m_dying) {
        Control().AddRef();
        m_holdingControl = true;
    }
}

void CZRKControlWindow::LeaveDelivery() {
    if (--m_deliveries > 0)
        return;
    if (std::exchange(m_holdingControl, false))
        ReleaseDeliveryHold();
}

void CZRKControlWindow::ReleaseDeliveryHold() {
    CZRKAXMapEditorCtrl& control = Control();
    // AddRef answers the count with the hold and this probe: 2 when only the hold is left.
    const platform::ULONG count = control.AddRef();
    control.Release();
    if (count > 2) {
        control.Release();
        return;
    }
    // The host let the control go during the delivery. Its destruction takes the window, which
    // must not happen inside the window's own event handling: it is done from the event loop.
    // (Should the loop never run again, the control is not freed.)
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&control, use = CModuleUse()] { control.Release(); },
        Qt::QueuedConnection);
}

// Deleting the window runs its destroy (the control's OnDestroy) first.
void CZRKControlWindow::DeleteWindow() {
    m_destroyPending = false;
    delete m_window.data();
}

template <typename Call> void CZRKControlWindow::Delivery::Deliver(Call call) {
    m_owner.EnterDelivery();
    call(m_owner.Control());
    m_owner.LeaveDelivery();
}

void CZRKControlWindow::Delivery::OnPaint(platform::DeviceContext& dc,
                                          const platform::Rect& bounds) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnPaint(dc, bounds); });
}
void CZRKControlWindow::Delivery::OnKeyDown(int32_t key) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnKeyDown(key); });
}
void CZRKControlWindow::Delivery::OnKeyUp(int32_t key) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnKeyUp(key); });
}
void CZRKControlWindow::Delivery::OnChar(char16_t character) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnChar(character); });
}
void CZRKControlWindow::Delivery::OnMouse(platform::MouseEvent event, platform::Point at) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnMouse(event, at); });
}
void CZRKControlWindow::Delivery::OnTimer(int32_t id) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnTimer(id); });
}
void CZRKControlWindow::Delivery::OnPrivateMessage() {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnPrivateMessage(); });
}
void CZRKControlWindow::Delivery::OnScroll(platform::ScrollBarKind kind, int32_t code,
                                           int32_t position) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnScroll(kind, code, position); });
}
void CZRKControlWindow::Delivery::OnEditBoxKey(int32_t editId, int32_t key) {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnEditBoxKey(editId, key); });
}
void CZRKControlWindow::Delivery::OnActivate() {
    Deliver([&](CZRKAXMapEditorCtrl& c) { c.OnActivate(); });
}

// The window is going (deleted here, or with its parent by the host): no hold, since the
// control may itself be in its destructor.
void CZRKControlWindow::Delivery::OnDestroy() {
    m_owner.Control().OnDestroy();
}

} // namespace zrk
