// CDelegatingUnknown<Interface>: an implementation of a host interface whose IUnknown is the
// control's: QueryInterface, AddRef and Release go to the CZRKAXMapEditorCtrl it belongs to,
// so every interface of one control shares its identity and its one reference count. The
// control's nested interface implementations and its window extension derive from it.
#pragma once

#include "api/com.h"
#include "api/zrk_interfaces.h"

namespace zrk {

class CZRKAXMapEditorCtrl;

template <typename Interface> class CDelegatingUnknown : public Interface {
public:
    explicit CDelegatingUnknown(CZRKAXMapEditorCtrl& control) : m_control(control) {}

    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) final;
    platform::ULONG AddRef() final;
    platform::ULONG Release() final;

protected:
    CZRKAXMapEditorCtrl& Control() const { return m_control; }

private:
    CZRKAXMapEditorCtrl& m_control;
};

// Defined with the control (zrk_axmapeditor_ctrl.cpp) for the control's three interfaces.
extern template class CDelegatingUnknown<IZRKParameterExchange>;
extern template class CDelegatingUnknown<IZRKDisplayIN1>;
extern template class CDelegatingUnknown<IZRKControlWindow>;

} // namespace zrk
