/*
 * Implements the module object that the exported entry points reach through Instance(). It holds
 * one class factory for the control and one for the property page. GetClassObject picks a factory
 * by CLSID. Use and lock counters decide whether the module may unload. Self-registration writes
 * the type library entry first, then each factory's class entries, and unregistration removes them
 * in the same order.
 */
#include "module/zrk_axmapeditor_app.h"

#include "module/zrk_axmapeditor_prop_page.h"
#include "module/zrk_control_window.h"

#include "api/zrk_interfaces.h"
#include "control/zrk_axmapeditor_ctrl.h"
#include "resources/module_dialogs.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <string>

namespace zrk {

using platform::HRESULT;

namespace {

// Narrows each UTF-16 unit to a single char, so it keeps only ASCII text intact.
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += char(c); // the module's own strings are ASCII
    return out;
}

// A control with its window extension attached, answering `iid`.
HRESULT CreateControl(const platform::IID& iid, void** object) {
    // The ComPtr holds the control's creation reference and drops it on return, so a control that
    // does not answer `iid` is released again.
    platform::ComPtr<CZRKAXMapEditorCtrl> control = CZRKAXMapEditorCtrl::Create();
    control->AttachControlWindow(std::make_unique<CZRKControlWindow>(*control.Get()));
    return control->QueryInterface(iid, object);
}

// The module's own file, as an absolute path without links, from the loader.
std::optional<std::string> ModulePath() {
    Dl_info info{};
    // Asks the loader which file holds CreateControl, a function of this module. Failure to find
    // it or to resolve the path gives no path.
    if (::dladdr(reinterpret_cast<void*>(&CreateControl), &info) == 0 || !info.dli_fname)
        return std::nullopt;
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

// The Version value joins the major and minor type library versions with a dot; major 1 and minor
// 0 would give "1.0".
std::optional<std::string> TypeLibEntryText(const std::string& modulePath) {
    return registry::FormatValues({
        {"Version",
         std::to_string(kTypeLibMajorVersion) + '.' + std::to_string(kTypeLibMinorVersion)},
        {"HelpString", "ZRKAXMapEditor ActiveX Control module"},
        {"HelpFile", "ZRKAXMapEditor.hlp"},
        {"Module", modulePath},
    });
}

} // namespace

// A function-local static, built on the first call from any entry point; C++ makes that
// construction run once even with concurrent callers.
CZRKAXMapEditorApp& CZRKAXMapEditorApp::Instance() {
    static CZRKAXMapEditorApp app;
    return app;
}

// Only the control's registration is flagged as a control, so only it gets the threading, status,
// toolbox and type library values.
CZRKAXMapEditorApp::CZRKAXMapEditorApp()
    : m_controlFactory({CLSID_ZRKAXMapEditor, kControlProgId,
                        Utf8(LoadModuleString(kControlTypeNameString)), true},
                       &CreateControl),
      m_propertyPageFactory({CLSID_ZRKAXMapEditorPropPage, kPropertyPageProgId,
                             Utf8(LoadModuleString(kPropertyPageTypeNameString)), false},
                            &CZRKAXMapEditorPropPage::Create) {}

// The out pointer is cleared before the search, so every failure leaves it null.
HRESULT CZRKAXMapEditorApp::GetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                           void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    for (CZRKClassFactory* factory : {&m_controlFactory, &m_propertyPageFactory})
        if (factory->Clsid() == clsid)
            return factory->QueryInterface(iid, object);
    return platform::CLASS_E_CLASSNOTAVAILABLE;
}

// Relaxed loads: the answer only reflects the counters at that moment.
HRESULT CZRKAXMapEditorApp::CanUnloadNow() const {
    const bool inUse =
        m_uses.load(std::memory_order_relaxed) > 0 || m_locks.load(std::memory_order_relaxed) > 0;
    return inUse ? platform::S_FALSE : platform::S_OK;
}

void CZRKAXMapEditorApp::LockServer(bool lock) {
    if (lock) {
        m_locks.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    int32_t locks = m_locks.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads `locks`, and the loop stops at zero, so an unlock
    // with no lock held changes nothing.
    while (locks > 0 && !m_locks.compare_exchange_weak(locks, locks - 1)) {
    }
}

// The type library first, then every class; a failed step ends the registration with its code
// and leaves the entries written before it (nothing is rolled back).
HRESULT CZRKAXMapEditorApp::RegisterServer() {
    // Both the registry folder and the module's own path are needed before anything is written.
    const std::optional<std::string> dir = registry::Directory();
    const std::optional<std::string> module = ModulePath();
    if (!dir || !module)
        return platform::SELFREG_E_TYPELIB;
    const registry::Folder folder(*dir);
    const std::optional<std::string> typeLib = TypeLibEntryText(*module);
    if (!typeLib || !folder.Write(registry::TypeLibEntry(LIBID_ZRKAXMAPEDITORLib), *typeLib))
        return platform::SELFREG_E_TYPELIB;
    // The control is registered before the property page; the first failure ends with
    // SELFREG_E_CLASS.
    for (const CZRKClassFactory* factory : {&m_controlFactory, &m_propertyPageFactory})
        if (!factory->UpdateRegistry(folder, *module))
            return platform::SELFREG_E_CLASS;
    return platform::S_OK;
}

// A missing entry is no error: unregistering twice succeeds twice.
HRESULT CZRKAXMapEditorApp::UnregisterServer() {
    // No module path is needed here, since removal only names entries.
    const std::optional<std::string> dir = registry::Directory();
    if (!dir)
        return platform::SELFREG_E_TYPELIB;
    const registry::Folder folder(*dir);
    if (!folder.Remove(registry::TypeLibEntry(LIBID_ZRKAXMAPEDITORLib)))
        return platform::SELFREG_E_TYPELIB;
    for (const CZRKClassFactory* factory : {&m_controlFactory, &m_propertyPageFactory})
        if (!factory->RemoveFromRegistry(folder))
            return platform::SELFREG_E_CLASS;
    return platform::S_OK;
}

} // namespace zrk
