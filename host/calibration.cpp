/*
 * Looks up axes by id and maps by name with a linear scan that returns the first match or null. It
 * derives a map's cell grid from its axes' point counts, giving 0 when an axis id is not found and
 * a single row for a one-axis map. It also places the image file in the description's folder.
 */
#include "calibration.h"

#include <filesystem>

namespace zrkhost {

const AxisDescription* CalibrationDescription::FindAxis(std::string_view id) const {
    for (const AxisDescription& axis : axes)
        if (axis.id == id)
            return &axis;
    return nullptr;
}

const MapDescription* CalibrationDescription::FindMap(std::string_view name) const {
    for (const MapDescription& map : maps)
        if (map.name == name)
            return &map;
    return nullptr;
}

int32_t CalibrationDescription::Columns(const MapDescription& map) const {
    const AxisDescription* x = FindAxis(map.xAxis);
    return x ? x->points : 0;
}

int32_t CalibrationDescription::Rows(const MapDescription& map) const {
    // A one-axis map is one row whatever yAxis would name.
    if (!map.TwoAxes())
        return 1;
    const AxisDescription* y = FindAxis(map.yAxis);
    return y ? y->points : 0;
}

std::string Calibration::ImagePath() const {
    if (descriptionPath.empty())
        return {};
    const std::filesystem::path folder = std::filesystem::path(descriptionPath).parent_path();
    return (folder / description.imageFile).string();
}

} // namespace zrkhost
