// The module's only exported symbols (module_exports.map hides every other one). Nothing
// throws across this boundary.
#include "module/zrk_axmapeditor_app.h"

#include <new>

using platform::HRESULT;

namespace {

// Turns any exception from `body` into a code: E_OUTOFMEMORY for allocation failure, E_UNEXPECTED
// for anything else.
template <typename Body> HRESULT Guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return platform::E_OUTOFMEMORY;
    } catch (...) {
        return platform::E_UNEXPECTED;
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT
DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid, void** object) {
    return Guarded(
        [&] { return zrk::CZRKAXMapEditorApp::Instance().GetClassObject(clsid, iid, object); });
}

// Not wrapped in Guarded; CanUnloadNow only reads the two use counters.
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    return zrk::CZRKAXMapEditorApp::Instance().CanUnloadNow();
}

__attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return Guarded([] { return zrk::CZRKAXMapEditorApp::Instance().RegisterServer(); });
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    return Guarded([] { return zrk::CZRKAXMapEditorApp::Instance().UnregisterServer(); });
}

} // extern "C"
