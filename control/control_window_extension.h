// CControlWindowExtension: the base of the control's IZRKControlWindow implementation. That
// interface needs the window system, so it is implemented beside the window (the module's Qt
// side) and attached to a control with CZRKAXMapEditorCtrl::AttachControlWindow. The control
// owns the attached object, answers QueryInterface for IID_IZRKControlWindow while it has one
// and destroys it with itself; the object's IUnknown is the control's (one identity, one
// reference count), so a derived class implements only the seven window operations.
#pragma once

#include "api/zrk_interfaces.h"
#include "control/delegating_unknown.h"

namespace zrk {

class CControlWindowExtension : public CDelegatingUnknown<IZRKControlWindow> {
public:
    explicit CControlWindowExtension(CZRKAXMapEditorCtrl& control) : CDelegatingUnknown(control) {}
    virtual ~CControlWindowExtension() = default;
    CControlWindowExtension(const CControlWindowExtension&) = delete;
    CControlWindowExtension& operator=(const CControlWindowExtension&) = delete;
};

} // namespace zrk
