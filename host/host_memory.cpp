/*
 * Allocates every buffer once from the description. Each map and axis gets a flag array of cells
 * times encoded bytes, and each axis and map gets an 8-byte site or live slot. Sites then start at
 * each axis's first break-point and live values at each map's displayMin.
 */
#include "host_memory.h"

#include "cell_codec.h"

namespace zrkhost {

HostMemory::HostMemory(const CalibrationDescription& description)
    : m_description(description), m_sites(description.axes.size()),
      m_live(description.maps.size()) {
    for (const MapDescription& map : description.maps) {
        const size_t cells = size_t(description.Columns(map)) * size_t(description.Rows(map));
        // Example: a map of 16 columns by 12 rows with 2-byte cells gets 16 * 12 * 2 = 384 zeroed
        // flag bytes.
        m_mapFlags.emplace_back(cells * map.encoding.bytes, uint8_t(0));
    }
    for (const AxisDescription& axis : description.axes)
        m_axisFlags.emplace_back(size_t(axis.points) * axis.encoding.bytes, uint8_t(0));
    for (size_t i = 0; i < description.axes.size(); ++i)
        WriteSite(i, description.axes[i].first);
    for (size_t i = 0; i < description.maps.size(); ++i)
        WriteLive(i, description.maps[i].displayMin);
}

void HostMemory::WriteSite(size_t axis, double value) {
    // The value is encoded with the axis's own encoding, so a site reads back as a break-point
    // would.
    WriteValue(m_sites[axis].data(), m_description.axes[axis].encoding, value);
}

double HostMemory::ReadSite(size_t axis) const {
    return ReadValue(m_sites[axis].data(), m_description.axes[axis].encoding);
}

void HostMemory::WriteLive(size_t map, double value) {
    WriteValue(m_live[map].data(), m_description.maps[map].encoding, value);
}

double HostMemory::ReadLive(size_t map) const {
    return ReadValue(m_live[map].data(), m_description.maps[map].encoding);
}

} // namespace zrkhost
