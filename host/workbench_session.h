// One open calibration and everything that points into it: the image and its description, the
// host memory of flags, sites and live values, and one map tab (with its control) per map.
// Destroying the session takes the controls down first, then the memory they pointed into.
//
// The session also carries out what a host owes its controls between them: an axis-line move
// made in one map is passed to every other map on the same axis table, and a changed
// break-point is shown by every map on that table.
#pragma once

#include "calibration.h"
#include "control_source.h"
#include "host_memory.h"
#include "map_tab.h"
#include "view_settings.h"

#include <memory>
#include <vector>

namespace zrkhost {

class WorkbenchSession {
public:
    WorkbenchSession(std::unique_ptr<Calibration> calibration, const ControlSource& source);
    ~WorkbenchSession();
    WorkbenchSession(const WorkbenchSession&) = delete;
    WorkbenchSession& operator=(const WorkbenchSession&) = delete;

    Calibration& Cal() { return *m_calibration; }
    HostMemory& Memory() { return *m_memory; }
    const std::vector<MapTab*>& Tabs() const { return m_tabs; }
    MapTab* FindTab(const std::string& mapName) const;

    // Whether the image differs from its file. Every byte a control writes lies in a described
    // map or table, so the answer is kept per map and table, and an event re-reads only the
    // bytes of the map that raised it and of its tables (an image may be large, and events come
    // 20 times a second while mapping).
    bool IsModified() const;
    void RecheckMap(size_t mapIndex);
    void RecheckAll();

    // The view settings of every map, restored and kept under the calibration's name.
    void RestoreViews(const ViewSettings& settings);
    void StoreViews(ViewSettings& settings);

    // Passes an axis-line move that `source` raised (FireFormatAltered) to the other maps on the
    // same axis table, each with its own direction for that table; returns how many were told.
    int PassOnFormatAltered(MapTab& source, const ControlEvent& event);
    // Repaints the other maps on the tables of `source` after one of its break-points changed.
    void ShowChangedBreakPoints(MapTab& source);

private:
    struct Region {
        uint64_t offset = 0;
        uint64_t size = 0;
        bool differs = false;
    };
    Region& AxisRegion(const std::string& id);

    std::unique_ptr<Calibration> m_calibration;
    std::vector<Region> m_mapRegions;  // by map index
    std::vector<Region> m_axisRegions; // by axis index
    std::unique_ptr<HostMemory> m_memory;
    std::vector<MapTab*> m_tabs; // owned here; parented by the main window's tab widget
};

} // namespace zrkhost
