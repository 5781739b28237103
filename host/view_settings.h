// The controls' view settings (layout, graph mode and limits, formats: the state string of
// GetStateString/SetStateString), kept per map between runs in the user's settings file
// ($XDG_CONFIG_HOME/zrk-workbench/zrkhost.ini), under the calibration's name and the map's name.
#pragma once

#include <optional>
#include <string>

namespace zrkhost {

class ViewSettings {
public:
    static constexpr const char* kOrganisation = "zrk-workbench";
    static constexpr const char* kApplication = "zrkhost";

    std::optional<std::u16string> Load(const std::string& calibration,
                                       const std::string& map) const;
    void Store(const std::string& calibration, const std::string& map, const std::u16string& state);
};

} // namespace zrkhost
