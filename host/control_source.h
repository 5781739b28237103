// Where the workbench gets its controls: through the host SDK, from the module the class
// registry names for the control's ProgID, or, when none is registered (or the registered one
// cannot be loaded), from the module file beside the workbench (build tree, then installation).
// A module given explicitly (--module) is used alone.
#pragma once

#include "api/zrk_interfaces.h"

#include <optional>
#include <string>

namespace zrkhost {

class ControlSource {
public:
    // Tries each place in turn by creating one control there; returns the first that works,
    // or none with what went wrong at each place in `error`.
    static std::optional<ControlSource>
    Locate(const std::string& explicitModule, const std::string& executableDir, std::string& error);

    // A new control, answered as IZRKParameterExchange.
    platform::HRESULT Create(platform::ComPtr<zrk::IZRKParameterExchange>& control) const;

    // Where the controls come from, for the user: the ProgID and its module, or the module file.
    const std::string& Description() const { return m_description; }

private:
    ControlSource(bool registered, std::string modulePath, std::string description)
        : m_registered(registered), m_modulePath(std::move(modulePath)),
          m_description(std::move(description)) {}

    bool m_registered = false;
    std::string m_modulePath; // the module file when not registered
    std::string m_description;
};

} // namespace zrkhost
