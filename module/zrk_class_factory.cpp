/*
 * Implements the class factory for one registered class. It writes the class's registry entries
 * from its Registration, creates objects through its Creator, and turns each reference and server
 * lock into a use of the module. The factory itself is never deleted: its count only tracks module
 * uses.
 */
#include "module/zrk_class_factory.h"

#include "module/zrk_axmapeditor_app.h"

#include "api/zrk_interfaces.h"

#include <new>
#include <utility>

namespace zrk {

using platform::HRESULT;

namespace {

// OLEMISC_SETCLIENTSITEFIRST | ACTIVATEWHENVISIBLE | INSIDEOUT | CANTLINKINSIDE |
// RECOMPOSEONRESIZE, written in decimal as the registry holds it.
constexpr unsigned kControlMiscStatus = 0x20191;

// Major and minor version joined by a dot, the same text as the type library entry's Version.
std::string TypeLibVersion() {
    return std::to_string(kTypeLibMajorVersion) + '.' + std::to_string(kTypeLibMinorVersion);
}

} // namespace

CZRKClassFactory::CZRKClassFactory(Registration registration, Creator create)
    : m_registration(std::move(registration)), m_create(create) {}

// Module, ProgID and TypeName are written for every class. A control adds its own values after
// them, in the order given.
bool CZRKClassFactory::UpdateRegistry(const registry::Folder& folder,
                                      const std::string& modulePath) const {
    const Registration& r = m_registration;
    registry::EntryValues values{
        {"Module", modulePath}, {"ProgID", r.progId}, {"TypeName", r.typeName}};
    if (r.control) {
        values.insert(values.end(), {{"ThreadingModel", "Apartment"},
                                     {"MiscStatus", std::to_string(kControlMiscStatus)},
                                     {"ToolboxBitmap", modulePath + ",1"},
                                     {"TypeLib", LIBID_ZRKAXMAPEDITORLib.ToString()},
                                     {"Version", TypeLibVersion()},
                                     {"Control", "1"}});
    }
    const std::optional<std::string> text = registry::FormatValues(values);
    // The class entry is written first and the ProgID entry, the CLSID text plus a newline, only
    // when that succeeds.
    return text && folder.Write(registry::ClassEntry(r.clsid), *text) &&
           folder.Write(registry::ProgIdEntry(r.progId), r.clsid.ToString() + '\n');
}

bool CZRKClassFactory::RemoveFromRegistry(const registry::Folder& folder) const {
    // The class entry is removed before the ProgID entry, which is still attempted when the first
    // removal fails; the result is true only when both succeed.
    const bool classRemoved = folder.Remove(registry::ClassEntry(m_registration.clsid));
    return folder.Remove(registry::ProgIdEntry(m_registration.progId)) && classRemoved;
}

HRESULT CZRKClassFactory::QueryInterface(const platform::IID& iid, void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    if (iid != platform::IID_IUnknown && iid != platform::IID_IClassFactory)
        return platform::E_NOINTERFACE;
    *object = static_cast<platform::IClassFactory*>(this);
    AddRef();
    return platform::S_OK;
}

// The factory is a static object: its count only keeps the module in use.
platform::ULONG CZRKClassFactory::AddRef() {
    CZRKAXMapEditorApp::Instance().AddUse();
    return ++m_references;
}

platform::ULONG CZRKClassFactory::Release() {
    CZRKAXMapEditorApp::Instance().ReleaseUse();
    return --m_references;
}

HRESULT CZRKClassFactory::CreateInstance(platform::IUnknown* outer, const platform::IID& iid,
                                         void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    // Aggregation is refused before anything is created.
    if (outer != nullptr)
        return platform::CLASS_E_NOAGGREGATION;
    try {
        // Exceptions from the creator become codes and never leave the call.
        return m_create(iid, object);
    } catch (const std::bad_alloc&) {
        return platform::E_OUTOFMEMORY;
    } catch (...) {
        return platform::E_UNEXPECTED;
    }
}

HRESULT CZRKClassFactory::LockServer(int32_t lock) {
    // Any nonzero value counts as a lock.
    CZRKAXMapEditorApp::Instance().LockServer(lock != 0);
    return platform::S_OK;
}

} // namespace zrk
