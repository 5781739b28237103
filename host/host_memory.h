// The host memory besides the image that the controls read and write: a flag word for every
// cell of every map and axis table (the control marks tagged, interpolated, logged, mapped and
// changed cells there), the site value of every axis (where the operating point lies on it) and
// the live value of every map. Flag words last the session; they are not part of the image.
//
// Everything is sized once, from the description: the controls keep pointers into it.
#pragma once

#include "calibration.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zrkhost {

class HostMemory {
public:
    explicit HostMemory(const CalibrationDescription& description);
    HostMemory(const HostMemory&) = delete;
    HostMemory& operator=(const HostMemory&) = delete;

    // Indices are positions in the description's maps and axes.
    uint8_t* MapFlags(size_t map) { return m_mapFlags[map].data(); }
    uint8_t* AxisFlags(size_t axis) { return m_axisFlags[axis].data(); }
    uint8_t* SiteCell(size_t axis) { return m_sites[axis].data(); }
    uint8_t* LiveCell(size_t map) { return m_live[map].data(); }

    // A site value is stored like the axis's break-points; a live value like the map's cells,
    // so that a mapping hit can copy it into a cell unchanged.
    void WriteSite(size_t axis, double value);
    double ReadSite(size_t axis) const;
    void WriteLive(size_t map, double value);
    double ReadLive(size_t map) const;

private:
    const CalibrationDescription& m_description;
    std::vector<std::vector<uint8_t>> m_mapFlags;
    std::vector<std::vector<uint8_t>> m_axisFlags;
    std::vector<std::array<uint8_t, 8>> m_sites;
    std::vector<std::array<uint8_t, 8>> m_live;
};

} // namespace zrkhost
