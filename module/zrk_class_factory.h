// CZRKClassFactory: the class factory of one of the module's classes, a static object of the
// module (CZRKAXMapEditorApp). It creates an object per request, refuses aggregation, counts
// its references and the server locks as uses of the module, and writes or removes its class's
// registry entries.
#pragma once

#include "sdk/zrk_registry.h"

#include "api/com.h"

#include <atomic>
#include <string>

namespace zrk {

class CZRKClassFactory final : public platform::IClassFactory {
public:
    // Creates a new object and returns its `iid` interface (the object's one reference) in
    // *object; the object is gone again when it does not answer `iid`.
    using Creator = platform::HRESULT (*)(const platform::IID& iid, void** object);

    // What registering the class writes besides Module, ProgID and TypeName.
    struct Registration {
        platform::CLSID clsid;
        std::string progId;
        std::string typeName;
        bool control = false; // a control: threading, status, toolbox bitmap, type library
    };

    CZRKClassFactory(Registration registration, Creator create);

    const platform::CLSID& Clsid() const { return m_registration.clsid; }

    // The class's entries: clsid/{CLSID}.ini and progid/<ProgID>. False when one cannot be
    // written (removed).
    bool UpdateRegistry(const registry::Folder& folder, const std::string& modulePath) const;
    bool RemoveFromRegistry(const registry::Folder& folder) const;

    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG AddRef() override;
    platform::ULONG Release() override;
    platform::HRESULT CreateInstance(platform::IUnknown* outer, const platform::IID& iid,
                                     void** object) override;
    platform::HRESULT LockServer(int32_t lock) override;

private:
    Registration m_registration;
    Creator m_create;
    std::atomic<platform::ULONG> m_references{0};
};

} // namespace zrk
