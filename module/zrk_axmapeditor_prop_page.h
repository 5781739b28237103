// CZRKAXMapEditorPropPage: the control's property page, dialog 200 ("General"), a page that
// holds only a static text and exchanges no properties. Its class factory creates it for hosts
// (it answers IUnknown only: there is no property-page protocol here); the control's
// IZRKControlWindow::ShowProperties shows it in a property frame.
#pragma once

#include "module/zrk_axmapeditor_app.h"

#include "api/com.h"
#include "platform/dialog.h"

#include <atomic>
#include <cstdint>

class QWidget;

namespace zrk {

class CZRKAXMapEditorPropPage final : public platform::IUnknown {
public:
    // The class factory's creator: a new page answering `iid` (IUnknown only).
    static platform::HRESULT Create(const platform::IID& iid, void** object);
    // A new page, its reference count 1 owned by the result.
    static platform::ComPtr<CZRKAXMapEditorPropPage> New();

    // Shows the property frame holding this page, captioned "<type name> Properties", with OK and
    // Cancel, modal to `owner` (may be null); returns DialogResult Ok or Cancel. Needs a
    // QApplication.
    int32_t ShowFrame(QWidget* owner);

    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG AddRef() override;
    platform::ULONG Release() override;

private:
    CZRKAXMapEditorPropPage();
    ~CZRKAXMapEditorPropPage() = default;

    CModuleUse m_use;
    std::atomic<platform::ULONG> m_references{0};
    platform::DialogTemplate m_template;
    platform::DialogHandler m_handler; // the page exchanges nothing
};

} // namespace zrk
