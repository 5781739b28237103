// CMapZoneList: the control's ordered list of zones. Zones are appended by "new zone" and live
// until the control is destroyed; the "set zone" commands act on the last one.
#pragma once

#include "ss_map_zone.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zrk {

class CMapZoneList {
public:
    CSSMapZone& Add();
    // The last zone, or null while the list is empty.
    CSSMapZone* Last();
    uint16_t Count() const { return m_count; }
    // The first zone in list order containing the cell, or null: overlapping zones show the
    // one created first.
    const CSSMapZone* FindZone(uint32_t x, uint32_t y) const;

private:
    std::vector<std::unique_ptr<CSSMapZone>> m_zones;
    uint16_t m_count = 0; // the host protocol's 16-bit count; wraps like it
};

} // namespace zrk
