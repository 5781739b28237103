/*
 * Keeps one calibration, its host memory and one map tab per map, plus a byte region per map and
 * per axis table with a flag saying whether those bytes differ from the file. The constructor
 * derives the regions from the description, RecheckMap and RecheckAll refresh the flags, and
 * IsModified reads them. The other methods walk the tabs, skipping the source tab and tabs whose
 * control is not created.
 */
#include "workbench_session.h"

#include "mapping_commands.h"

#include <algorithm>

namespace zrkhost {

// m_memory is built from the description that m_calibration owns, so m_calibration is declared,
// and so initialised, before it.
WorkbenchSession::WorkbenchSession(std::unique_ptr<Calibration> calibration,
                                   const ControlSource& source)
    : m_calibration(std::move(calibration)),
      m_memory(std::make_unique<HostMemory>(m_calibration->description)) {
    const CalibrationDescription& d = m_calibration->description;
    for (const MapDescription& map : d.maps)
        m_mapRegions.push_back(
            {map.offset, uint64_t(d.Columns(map)) * uint64_t(d.Rows(map)) * map.encoding.bytes});
    for (const AxisDescription& axis : d.axes)
        m_axisRegions.push_back({axis.offset, uint64_t(axis.points) * axis.encoding.bytes});
    // Tabs are made one per map index, so m_tabs, m_mapRegions and d.maps share indices.
    for (size_t i = 0; i < d.maps.size(); ++i)
        m_tabs.push_back(new MapTab(source, *m_calibration, *m_memory, i));
}

bool WorkbenchSession::IsModified() const {
    const auto differs = [](const Region& region) { return region.differs; };
    return std::any_of(m_mapRegions.begin(), m_mapRegions.end(), differs) ||
           std::any_of(m_axisRegions.begin(), m_axisRegions.end(), differs);
}

WorkbenchSession::Region& WorkbenchSession::AxisRegion(const std::string& id) {
    const CalibrationDescription& d = m_calibration->description;
    // The index is the found axis's distance from the start of d.axes, so id must name a described
    // axis.
    return m_axisRegions[size_t(d.FindAxis(id) - d.axes.data())];
}

void WorkbenchSession::RecheckMap(size_t mapIndex) {
    const CalibrationImage& image = m_calibration->image;
    const MapDescription& map = m_calibration->description.maps[mapIndex];
    std::vector<Region*> regions = {&m_mapRegions[mapIndex], &AxisRegion(map.xAxis)};
    if (map.TwoAxes())
        regions.push_back(&AxisRegion(map.yAxis));
    for (Region* region : regions)
        region->differs = image.Differs(region->offset, region->size);
}

void WorkbenchSession::RecheckAll() {
    const CalibrationImage& image = m_calibration->image;
    for (std::vector<Region>* regions : {&m_mapRegions, &m_axisRegions})
        for (Region& region : *regions)
            region.differs = image.Differs(region.offset, region.size);
}

WorkbenchSession::~WorkbenchSession() {
    // The body runs before any member is destroyed, so the tabs go while the memory and
    // calibration they point into still exist.
    for (MapTab* tab : m_tabs)
        delete tab;
}

MapTab* WorkbenchSession::FindTab(const std::string& mapName) const {
    for (MapTab* tab : m_tabs)
        if (tab->Control().Map().name == mapName)
            return tab;
    return nullptr;
}

void WorkbenchSession::RestoreViews(const ViewSettings& settings) {
    for (MapTab* tab : m_tabs) {
        if (!tab->Created())
            continue;
        const auto state =
            settings.Load(m_calibration->description.name, tab->Control().Map().name);
        if (state)
            tab->Control().ApplyStateString(*state);
    }
}

void WorkbenchSession::StoreViews(ViewSettings& settings) {
    for (MapTab* tab : m_tabs)
        if (tab->Created())
            settings.Store(m_calibration->description.name, tab->Control().Map().name,
                           tab->Control().StateString());
}

int WorkbenchSession::PassOnFormatAltered(MapTab& source, const ControlEvent& event) {
    // Type 1: the rows' (vertical) table of a two-axis map; 0: the columns' table, which is
    // the only one of a one-axis map.
    const MapDescription& from = source.Control().Map();
    // Example: a two-axis map whose row table is T raising type 1 picks T. A one-axis map whose
    // column table is T then gets type 0 below, because the x axis is checked first.
    const std::string& axis = event.a == 1 && from.TwoAxes() ? from.yAxis : from.xAxis;
    int told = 0;
    for (MapTab* tab : m_tabs) {
        if (tab == &source || !tab->Created())
            continue;
        const MapDescription& map = tab->Control().Map();
        int16_t type = -1;
        if (map.xAxis == axis)
            type = 0;
        else if (map.TwoAxes() && map.yAxis == axis)
            type = 1;
        if (type < 0)
            continue;
        tab->Control().Execute(FormatOperation(type, event.b, event.c, event.scaling));
        ++told;
    }
    return told;
}

void WorkbenchSession::ShowChangedBreakPoints(MapTab& source) {
    const MapDescription& from = source.Control().Map();
    for (MapTab* tab : m_tabs) {
        if (tab == &source || !tab->Created())
            continue;
        const MapDescription& map = tab->Control().Map();
        // Any table id shared with the source counts, as column or as row table.
        const bool shares = map.xAxis == from.xAxis || map.xAxis == from.yAxis ||
                            (map.TwoAxes() && (map.yAxis == from.xAxis || map.yAxis == from.yAxis));
        if (shares)
            tab->Control().Redisplay(true);
    }
}

} // namespace zrkhost
