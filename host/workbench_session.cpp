#include "workbench_session.h"

#include "mapping_commands.h"

namespace zrkhost {

WorkbenchSession::WorkbenchSession(std::unique_ptr<Calibration> calibration,
                                   const ControlSource& source)
    : m_calibration(std::move(calibration)),
      m_memory(std::make_unique<HostMemory>(m_calibration->description)) {
    for (size_t i = 0; i < m_calibration->description.maps.size(); ++i)
        m_tabs.push_back(new MapTab(source, *m_calibration, *m_memory, i));
}

WorkbenchSession::~WorkbenchSession() {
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
        const bool shares = map.xAxis == from.xAxis || map.xAxis == from.yAxis ||
                            (map.TwoAxes() && (map.yAxis == from.xAxis || map.yAxis == from.yAxis));
        if (shares)
            tab->Control().Redisplay(true);
    }
}

} // namespace zrkhost
