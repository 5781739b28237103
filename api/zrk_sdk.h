// The host SDK: creates the map editor control's objects from the module that the class
// registry (or the caller) names, as an in-process class loader does. No Qt in this header.
//
//   #include "api/zrk_interfaces.h"
//   #include "api/zrk_sdk.h"
//
//   platform::ComPtr<zrk::IZRKParameterExchange> exchange;
//   HRESULT hr = zrk::CreateInstance(zrk::kControlProgId, zrk::IID_IZRKParameterExchange,
//                                    exchange.PutVoid());
//   if (platform::Failed(hr))
//       std::fprintf(stderr, "%s (%s)\n", zrk::ResultName(hr), zrk::LastErrorDetail().c_str());
//
// Modules are loaded once per path (the path as resolved on disk) and stay loaded while the host
// may still use them: FreeUnusedModules unloads only those whose DllCanUnloadNow answers S_OK.
// The SDK's functions may be called from any thread; they are serialised.
//
// Results, besides those of the module's own class factory (e.g. CLASS_E_CLASSNOTAVAILABLE,
// CLASS_E_NOAGGREGATION, E_NOINTERFACE) which are passed on unchanged:
//   E_POINTER             a null argument
//   CO_E_CLASSSTRING      the text is neither a braced CLSID nor a possible ProgID
//   REGDB_E_CLASSNOTREG   no registry entry for the ProgID or the CLSID (or no registry folder)
//   REGDB_E_INVALIDVALUE  a registry entry that is not a regular file of at most 64 KiB (a FIFO,
//                         a device or a folder is refused at once, never waited on), or one
//                         without a CLSID or a valid module path: absolute, without ".."
//                         components, line breaks or NUL bytes
//   CO_E_DLLNOTFOUND      the module file does not exist or is not a regular file
//   CO_E_ERRORINDLL       the module exists but cannot be loaded (not a library of this
//                         machine, or a library it needs is missing)
//   E_PROC_NOT_FOUND      the module lacks an entry point the call needs
//   E_OUTOFMEMORY         out of memory
#pragma once

#include "api/com.h"

#include <string>

namespace zrk {

// Creates an object of the class named by `progIdOrClsid` (a ProgID such as
// "ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2", or a CLSID in its braced {8-4-4-4-12} form) through
// the registry, and returns its `iid` interface in *object (null on failure).
platform::HRESULT CreateInstance(const char* progIdOrClsid, const platform::IID& iid,
                                 void** object);

// The same from the module at `modulePath` (absolute, or relative to the current folder),
// without the registry.
platform::HRESULT CreateInstanceFromModule(const char* modulePath, const platform::CLSID& clsid,
                                           const platform::IID& iid, void** object);

// The CLSID and module path that the registry holds for a ProgID or a braced CLSID.
platform::HRESULT ResolveClass(const char* progIdOrClsid, platform::CLSID* clsid,
                               std::string* modulePath);

// Unloads every module whose DllCanUnloadNow answers S_OK; returns how many it unloaded.
int FreeUnusedModules();

// Runs DllRegisterServer, or DllUnregisterServer with `unregister`, of the module at
// `modulePath`, and returns its result (or one of the loading results above).
platform::HRESULT RegisterServer(const char* modulePath, bool unregister = false);

// The registry folder in use; empty when none can be named.
std::string RegistryDirectory();

// The symbolic name of a result ("S_OK", "REGDB_E_CLASSNOTREG", ...); "" for one it does not
// know.
const char* ResultName(platform::HRESULT result);

// What went wrong in this thread's last failed call, in words (e.g. the loader's message);
// empty after a call that succeeded.
std::string LastErrorDetail();

} // namespace zrk
