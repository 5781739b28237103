// CZRKControlWindow: the control's IZRKControlWindow on the Qt backend. It gives the control a
// platform::QtControlWindow in the host's widget tree, renders the control into host memory,
// and runs the About box and the property page.
//
// The window delivers its messages to the control through this object, which counts the
// deliveries in progress. A delivery, or a call of the host, may run a modal loop (a menu, a
// message box, a dialog), and inside it the host's code may run (a timer, or an event the
// control raises). Two things the host may do there must not take effect at once, or the
// control would return from the modal call into a window that is gone:
//  - DestroyControlWindow is deferred while a delivery runs, a modal window owned by the control
//    window is shown, or AboutBox or ShowProperties runs: it answers S_OK and the window stays
//    (GetControlWidget still answers it, CreateControlWindow still refuses) until none of these
//    is left; it is then destroyed from the event loop (a check every 20 ms; not deleteLater,
//    which Qt would run inside the very modal loop that is open), or at once when the About box
//    or the property page that deferred it returns;
//  - releasing the last reference to the control: each delivery holds a reference, and when
//    that hold is the last one, it is released from the event loop after the delivery.
// AboutBox and ShowProperties hold a reference too.
//
// A host that deletes the window's parent widget takes the window with it at once (Qt's
// ownership); the control sees the window's destroy and lets go of its site.
#pragma once

#include "control/control_window_extension.h"
#include "module/zrk_axmapeditor_app.h"

#include "platform/control_site.h"

#include <QPointer>

#include <cstdint>

namespace platform {
class QtControlWindow;
}

namespace zrk {

class CZRKControlWindow final : public CControlWindowExtension {
public:
    explicit CZRKControlWindow(CZRKAXMapEditorCtrl& control);
    ~CZRKControlWindow() override;

    platform::HRESULT CreateControlWindow(void* parentWidget, int32_t x, int32_t y, int32_t width,
                                          int32_t height) override;
    platform::HRESULT GetControlWidget(void** widget) override;
    platform::HRESULT SetControlBounds(int32_t x, int32_t y, int32_t width,
                                       int32_t height) override;
    platform::HRESULT DestroyControlWindow() override;
    platform::HRESULT RenderToImage(uint32_t* pixels, int32_t width, int32_t height,
                                    int32_t strideBytes) override;
    platform::HRESULT AboutBox() override;
    platform::HRESULT ShowProperties() override;

private:
    // The window's messages on their way to the control, counted.
    class Delivery final : public platform::WindowHandler {
    public:
        explicit Delivery(CZRKControlWindow& owner) : m_owner(owner) {}
        void OnPaint(platform::DeviceContext& dc, const platform::Rect& bounds) override;
        void OnKeyDown(int32_t key) override;
        void OnKeyUp(int32_t key) override;
        void OnChar(char16_t character) override;
        void OnMouse(platform::MouseEvent event, platform::Point at) override;
        void OnTimer(int32_t id) override;
        void OnPrivateMessage() override;
        void OnScroll(platform::ScrollBarKind kind, int32_t code, int32_t position) override;
        void OnEditBoxKey(int32_t editId, int32_t key) override;
        void OnActivate() override;
        void OnDestroy() override;

    private:
        template <typename Call> void Deliver(Call call);
        CZRKControlWindow& m_owner;
    };

    // A modal call of this object (About box, property page): holds the control and defers
    // the window's destruction while it runs.
    class ModalScope;

    // A delivery, a modal call of this object or a modal window of the window's is running.
    bool Busy() const;
    bool HasOpenModal() const;
    void EnterDelivery();
    void LeaveDelivery();
    // The control's reference taken for a delivery; from the event loop when it is the last.
    void ReleaseDeliveryHold();
    // A deferred destroy is looked at again from the event loop until nothing keeps the window
    // busy.
    void CheckPendingDestroyLater();
    void DeleteWindow();

    static constexpr int kPendingDestroyCheckMs = 20;

    CModuleUse m_use; // the control's lifetime keeps the module in use
    Delivery m_delivery{*this};
    QPointer<platform::QtControlWindow> m_window;
    int32_t m_deliveries = 0;
    int32_t m_modalCalls = 0;
    bool m_holdingControl = false;
    bool m_destroyPending = false;
    bool m_dying = false; // the control is being destroyed: deliveries take no hold
};

} // namespace zrk
