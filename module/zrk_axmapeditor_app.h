// CZRKAXMapEditorApp: the module object. It holds the module's two class factories (the
// control's and the property page's), counts what keeps the module in use and runs its
// self-registration. The four exported entry points (module_exports.cpp) call it.
//
// What keeps the module loaded (DllCanUnloadNow answers S_FALSE): every reference to a class
// factory, every live object (a control counts through its window extension, which lives
// exactly as long as the control; a property page object counts itself), every server lock
// (IClassFactory::LockServer), and every call the module has queued on the host's event loop.
#pragma once

#include "module/zrk_class_factory.h"

#include "api/com.h"

#include <atomic>
#include <cstdint>

namespace zrk {

class CZRKAXMapEditorApp {
public:
    static CZRKAXMapEditorApp& Instance();

    // DllGetClassObject: the factory of `clsid` answering `iid`.
    platform::HRESULT GetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                     void** object);
    // DllCanUnloadNow: S_OK when nothing keeps the module in use, else S_FALSE.
    platform::HRESULT CanUnloadNow() const;
    // DllRegisterServer and DllUnregisterServer: the type library, then every class.
    platform::HRESULT RegisterServer();
    platform::HRESULT UnregisterServer();

    void AddUse() { m_uses.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseUse() { m_uses.fetch_sub(1, std::memory_order_relaxed); }
    // IClassFactory::LockServer; an unlock without a lock is ignored.
    void LockServer(bool lock);

private:
    CZRKAXMapEditorApp();

    CZRKClassFactory m_controlFactory;
    CZRKClassFactory m_propertyPageFactory;
    std::atomic<int32_t> m_uses{0};
    std::atomic<int32_t> m_locks{0};
};

// One use of the module for as long as the object lives (a member of a counted object, or a
// capture of a queued call); copies count once more.
class CModuleUse {
public:
    CModuleUse() { CZRKAXMapEditorApp::Instance().AddUse(); }
    CModuleUse(const CModuleUse&) : CModuleUse() {}
    CModuleUse& operator=(const CModuleUse&) = default;
    ~CModuleUse() { CZRKAXMapEditorApp::Instance().ReleaseUse(); }
};

} // namespace zrk
