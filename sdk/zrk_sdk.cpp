// The host SDK's class loader: registry look-ups, the table of loaded modules and the calls
// into their entry points.
//
// What is checked before a module is loaded: a ProgID must be a plain file name (it names a file
// of the registry folder, so it can never reach outside it); registry entries are read only when
// they are regular files, without waiting (registry::Folder::Read); a module path that the
// registry names must be absolute and plain (registry::IsValidModulePath: a bare name would make
// the loader search its library path, loading something the registry does not name); the module
// file must exist and be a regular file (dlopen would wait on a FIFO). The module is then loaded
// with RTLD_NOW | RTLD_LOCAL, so it is complete and its symbols stay its own.
#include "api/zrk_sdk.h"

#include "api/zrk_interfaces.h"
#include "sdk/zrk_registry.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <sys/stat.h>

namespace zrk {

using platform::CLSID;
using platform::HRESULT;
using platform::IID;

namespace {

thread_local std::string t_lastErrorDetail;

HRESULT Fail(HRESULT result, std::string detail) {
    t_lastErrorDetail = std::move(detail);
    return result;
}

struct LoadedModule {
    void* handle = nullptr;
    DllGetClassObjectFunction getClassObject = nullptr; // null when the module has none
    DllCanUnloadNowFunction canUnloadNow = nullptr;     // null: the module is never unloaded
};

class ModuleTable {
public:
    // The module at `path`, loaded on first use.
    HRESULT Load(const std::string& path, LoadedModule*& module) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr)
            return Fail(platform::CO_E_DLLNOTFOUND, "no module file " + path);
        struct stat status {};
        if (::stat(resolved, &status) != 0 || !S_ISREG(status.st_mode))
            return Fail(platform::CO_E_DLLNOTFOUND, std::string("not a module file: ") + resolved);
        auto found = m_modules.find(resolved);
        if (found == m_modules.end()) {
            void* handle = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* why = ::dlerror();
                return Fail(platform::CO_E_ERRORINDLL, why ? why : resolved);
            }
            LoadedModule loaded{
                handle,
                reinterpret_cast<DllGetClassObjectFunction>(::dlsym(handle, "DllGetClassObject")),
                reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(handle, "DllCanUnloadNow"))};
            found = m_modules.emplace(resolved, loaded).first;
        }
        module = &found->second;
        return platform::S_OK;
    }

    // Unloads `module` when its DllCanUnloadNow answers S_OK.
    bool UnloadIfUnused(LoadedModule* module) {
        for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
            if (&it->second != module)
                continue;
            return UnloadIfUnused(it);
        }
        return false;
    }

    int UnloadAllUnused() {
        int unloaded = 0;
        for (auto it = m_modules.begin(); it != m_modules.end();) {
            auto next = std::next(it);
            unloaded += UnloadIfUnused(it) ? 1 : 0;
            it = next;
        }
        return unloaded;
    }

    std::mutex& Mutex() { return m_mutex; }

private:
    using Iterator = std::map<std::string, LoadedModule>::iterator;

    bool UnloadIfUnused(Iterator it) {
        const LoadedModule& module = it->second;
        if (module.canUnloadNow == nullptr || module.canUnloadNow() != platform::S_OK)
            return false;
        ::dlclose(module.handle);
        m_modules.erase(it);
        return true;
    }

    std::mutex m_mutex;
    std::map<std::string, LoadedModule> m_modules;
};

// Never destroyed: a host may still hold objects of its modules while the process exits.
ModuleTable& Modules() {
    static ModuleTable* table = new ModuleTable();
    return *table;
}

// An entry's text, or the result that says why there is none: not registered when it is
// missing, an invalid value when it is there but cannot be an entry.
HRESULT ReadEntry(const registry::Folder& folder, const std::string& entry, std::string& text) {
    registry::EntryText read = folder.Read(entry);
    const std::string path = folder.Path() + '/' + entry;
    switch (read.status) {
    case registry::EntryText::Status::Read:
        text = std::move(read.text);
        return platform::S_OK;
    case registry::EntryText::Status::Missing:
        return Fail(platform::REGDB_E_CLASSNOTREG, "no registry entry " + path);
    case registry::EntryText::Status::Refused:
        break;
    }
    return Fail(platform::REGDB_E_INVALIDVALUE, "registry entry " + path + ": " + read.reason);
}

HRESULT ResolveLocked(const char* text, CLSID& clsid, std::string& modulePath) {
    const std::string name(text);
    if (name.empty())
        return Fail(platform::CO_E_CLASSSTRING, "an empty class name");
    const std::optional<std::string> dir = registry::Directory();
    if (!dir)
        return Fail(platform::REGDB_E_CLASSNOTREG, "no registry folder (neither "
                                                   "ZRK_REGISTRY_DIR, XDG_DATA_HOME nor a home)");
    const registry::Folder folder(*dir);
    if (name.front() == '{') {
        const auto parsed = platform::GUID::Parse(name);
        if (!parsed)
            return Fail(platform::CO_E_CLASSSTRING, "not a CLSID: " + name);
        clsid = *parsed;
    } else {
        if (!registry::IsValidProgId(name))
            return Fail(platform::CO_E_CLASSSTRING, "not a ProgID: " + name);
        const std::string entry = registry::ProgIdEntry(name);
        std::string progIdText;
        if (const HRESULT hr = ReadEntry(folder, entry, progIdText); platform::Failed(hr))
            return hr;
        const auto parsed = registry::ParseProgIdEntry(progIdText);
        if (!parsed)
            return Fail(platform::REGDB_E_INVALIDVALUE,
                        "no CLSID in " + folder.Path() + '/' + entry);
        clsid = *parsed;
    }
    const std::string entry = registry::ClassEntry(clsid);
    std::string values;
    if (const HRESULT hr = ReadEntry(folder, entry, values); platform::Failed(hr))
        return hr;
    const std::optional<std::string> module = registry::FindValue(values, "Module");
    if (!module || !registry::IsValidModulePath(*module))
        return Fail(platform::REGDB_E_INVALIDVALUE,
                    "no valid Module path (absolute, without \"..\") in " + folder.Path() + '/' +
                        entry);
    modulePath = *module;
    return platform::S_OK;
}

HRESULT CreateLocked(const std::string& modulePath, const CLSID& clsid, const IID& iid,
                     void** object) {
    LoadedModule* module = nullptr;
    if (const HRESULT hr = Modules().Load(modulePath, module); platform::Failed(hr))
        return hr;
    if (module->getClassObject == nullptr) {
        Modules().UnloadIfUnused(module);
        return Fail(platform::E_PROC_NOT_FOUND, "no DllGetClassObject in " + modulePath);
    }
    platform::ComPtr<platform::IClassFactory> factory;
    HRESULT hr = module->getClassObject(clsid, platform::IID_IClassFactory, factory.PutVoid());
    if (platform::Succeeded(hr) && !factory)
        hr = platform::E_POINTER;
    if (platform::Succeeded(hr))
        hr = factory->CreateInstance(nullptr, iid, object);
    factory.Reset();
    if (platform::Failed(hr)) {
        *object = nullptr;
        Modules().UnloadIfUnused(module);
        return Fail(hr, "the class factory of " + modulePath + " refused " + clsid.ToString());
    }
    return hr;
}

// Runs `body` with the table locked, the detail cleared and out-of-memory turned into a
// result: nothing throws out of the SDK.
template <typename Body> HRESULT Guarded(Body body) {
    try {
        std::lock_guard lock(Modules().Mutex());
        t_lastErrorDetail.clear();
        return body();
    } catch (const std::bad_alloc&) {
        return Fail(platform::E_OUTOFMEMORY, "out of memory");
    }
}

} // namespace

HRESULT CreateInstance(const char* progIdOrClsid, const IID& iid, void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    if (progIdOrClsid == nullptr)
        return platform::E_POINTER;
    return Guarded([&] {
        CLSID clsid;
        std::string modulePath;
        if (const HRESULT hr = ResolveLocked(progIdOrClsid, clsid, modulePath);
            platform::Failed(hr))
            return hr;
        return CreateLocked(modulePath, clsid, iid, object);
    });
}

HRESULT CreateInstanceFromModule(const char* modulePath, const CLSID& clsid, const IID& iid,
                                 void** object) {
    if (object == nullptr)
        return platform::E_POINTER;
    *object = nullptr;
    if (modulePath == nullptr)
        return platform::E_POINTER;
    return Guarded([&] { return CreateLocked(modulePath, clsid, iid, object); });
}

HRESULT ResolveClass(const char* progIdOrClsid, CLSID* clsid, std::string* modulePath) {
    if (progIdOrClsid == nullptr || clsid == nullptr || modulePath == nullptr)
        return platform::E_POINTER;
    return Guarded([&] { return ResolveLocked(progIdOrClsid, *clsid, *modulePath); });
}

int FreeUnusedModules() {
    std::lock_guard lock(Modules().Mutex());
    return Modules().UnloadAllUnused();
}

HRESULT RegisterServer(const char* modulePath, bool unregister) {
    if (modulePath == nullptr)
        return platform::E_POINTER;
    return Guarded([&] {
        LoadedModule* module = nullptr;
        if (const HRESULT hr = Modules().Load(modulePath, module); platform::Failed(hr))
            return hr;
        const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
        const auto entry =
            reinterpret_cast<DllRegisterServerFunction>(::dlsym(module->handle, name));
        // The module stays loaded (FreeUnusedModules unloads it): unloading it would unload
        // the libraries it brought along too, which a host without them may not survive.
        const HRESULT hr = entry ? entry()
                                 : Fail(platform::E_PROC_NOT_FOUND,
                                        std::string("no ") + name + " in " + modulePath);
        if (platform::Failed(hr) && t_lastErrorDetail.empty())
            t_lastErrorDetail = std::string(name) + " failed in registry folder " +
                                registry::Directory().value_or("(none)");
        return hr;
    });
}

std::string RegistryDirectory() {
    return registry::Directory().value_or(std::string());
}

const char* ResultName(HRESULT result) {
    switch (result) {
    case platform::S_OK:
        return "S_OK";
    case platform::S_FALSE:
        return "S_FALSE";
    case platform::E_NOTIMPL:
        return "E_NOTIMPL";
    case platform::E_NOINTERFACE:
        return "E_NOINTERFACE";
    case platform::E_POINTER:
        return "E_POINTER";
    case platform::E_FAIL:
        return "E_FAIL";
    case platform::E_UNEXPECTED:
        return "E_UNEXPECTED";
    case platform::E_OUTOFMEMORY:
        return "E_OUTOFMEMORY";
    case platform::E_INVALIDARG:
        return "E_INVALIDARG";
    case platform::CLASS_E_NOAGGREGATION:
        return "CLASS_E_NOAGGREGATION";
    case platform::CLASS_E_CLASSNOTAVAILABLE:
        return "CLASS_E_CLASSNOTAVAILABLE";
    case platform::SELFREG_E_TYPELIB:
        return "SELFREG_E_TYPELIB";
    case platform::SELFREG_E_CLASS:
        return "SELFREG_E_CLASS";
    case platform::REGDB_E_INVALIDVALUE:
        return "REGDB_E_INVALIDVALUE";
    case platform::REGDB_E_CLASSNOTREG:
        return "REGDB_E_CLASSNOTREG";
    case platform::CO_E_CLASSSTRING:
        return "CO_E_CLASSSTRING";
    case platform::CO_E_DLLNOTFOUND:
        return "CO_E_DLLNOTFOUND";
    case platform::CO_E_ERRORINDLL:
        return "CO_E_ERRORINDLL";
    case platform::E_PROC_NOT_FOUND:
        return "E_PROC_NOT_FOUND";
    default:
        return "";
    }
}

std::string LastErrorDetail() {
    return t_lastErrorDetail;
}

} // namespace zrk
