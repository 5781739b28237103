/*
 * Owns each zone behind a unique pointer, so references from Add and Last stay valid as the vector
 * grows; FindZone scans in insertion order.
 */
#include "map_zone_list.h"

namespace zrk {

CSSMapZone& CMapZoneList::Add() {
    m_zones.push_back(std::make_unique<CSSMapZone>());
    ++m_count;
    return *m_zones.back();
}

CSSMapZone* CMapZoneList::Last() {
    return m_zones.empty() ? nullptr : m_zones.back().get();
}

const CSSMapZone* CMapZoneList::FindZone(uint32_t x, uint32_t y) const {
    for (const auto& zone : m_zones)
        if (zone->Contains(x, y))
            return zone.get();
    return nullptr;
}

} // namespace zrk
