/*
 * Finds a working source of map editor controls. Locate lists the candidate places in order: an
 * explicit module alone, or else the registered ProgID followed by the module files beside the
 * executable. It creates one control at each place and keeps the first that succeeds, collecting a
 * line per failure. Create then makes further controls from the chosen place, through the ProgID
 * or by loading the module file directly.
 */
#include "control_source.h"

#include "api/zrk_sdk.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace zrkhost {

using platform::ComPtr;
using platform::HRESULT;

namespace {

// Example of the message format: "module a/b.so: <result name> (0x80004005)", followed by ",
// <detail>" when the SDK has recorded one.
std::string Failure(const std::string& where, HRESULT result) {
    std::ostringstream text;
    text << where << ": " << zrk::ResultName(result) << " (0x" << std::hex << uint32_t(result)
         << ")";
    const std::string detail = zrk::LastErrorDetail();
    if (!detail.empty())
        text << ", " << detail;
    return text.str();
}

// The module files beside the executable, nearest first (ZRKHOST_MODULE_DIRS holds the
// folders relative to the executable's, separated by colons).
std::vector<std::string> ModulesBeside(const std::string& executableDir) {
    std::vector<std::string> paths;
    std::istringstream dirs(ZRKHOST_MODULE_DIRS);
    // Splits the build-time folder list at colons; each entry is joined to the executable's folder
    // and the module file name, and lexically_normal folds any ".." in it.
    for (std::string dir; std::getline(dirs, dir, ':');)
        paths.push_back((std::filesystem::path(executableDir) / dir / ZRKHOST_MODULE_FILE)
                            .lexically_normal()
                            .string());
    return paths;
}

} // namespace

std::optional<ControlSource> ControlSource::Locate(const std::string& explicitModule,
                                                   const std::string& executableDir,
                                                   std::string& error) {
    std::vector<ControlSource> candidates;
    if (!explicitModule.empty()) {
        // An explicit module is tried alone: the registry and the neighbouring files are not
        // consulted.
        candidates.push_back(ControlSource(false, explicitModule, "module " + explicitModule));
    } else {
        std::string registeredModule;
        platform::CLSID clsid{};
        // The registered source goes first and is listed only when the ProgID resolves; its module
        // name goes into the description only.
        if (platform::Succeeded(zrk::ResolveClass(zrk::kControlProgId, &clsid, &registeredModule)))
            candidates.push_back(ControlSource(true, "",
                                               std::string(zrk::kControlProgId) +
                                                   " (registered: " + registeredModule + ")"));
        for (const std::string& path : ModulesBeside(executableDir))
            candidates.push_back(ControlSource(false, path, "module " + path));
    }
    // The heading is set before the attempts so that each failure appends one "- " line under it.
    error = "No map editor control could be created:";
    for (const ControlSource& candidate : candidates) {
        ComPtr<zrk::IZRKParameterExchange> probe;
        // Creating a real control is the test, so a module that loads but cannot make the control
        // is passed over.
        const HRESULT result = candidate.Create(probe);
        if (platform::Succeeded(result))
            return candidate;
        error += "\n- " + Failure(candidate.m_description, result);
    }
    if (candidates.empty())
        error += "\n- no module to try";
    return std::nullopt;
}

HRESULT ControlSource::Create(ComPtr<zrk::IZRKParameterExchange>& control) const {
    if (m_registered)
        return zrk::CreateInstance(zrk::kControlProgId, zrk::IID_IZRKParameterExchange,
                                   control.PutVoid());
    return zrk::CreateInstanceFromModule(m_modulePath.c_str(), zrk::CLSID_ZRKAXMapEditor,
                                         zrk::IID_IZRKParameterExchange, control.PutVoid());
}

} // namespace zrkhost
