// CSheetOwner: what the spreadsheet needs of the control that owns it, kept narrow so that the
// sheet can be built and tested without the control (and without the graph library).
#pragma once

#include "model/map_zone_list.h"

#include <cstdint>
#include <optional>

namespace platform {
class ControlSite;
}

namespace zrk {

// The graph's current viewing limits of its depth (output value) axis, in engineering units.
struct GraphDepthLimits {
    float lower = 0.0f;
    float upper = 0.0f;
};

class CSheetOwner {
public:
    // The display-restriction word set by "set ss mode": 0 is the normal view; bits 0x10 and
    // 0x20 keep the cursor and marker drawing that another non-zero word suppresses.
    virtual uint16_t SsMode() const = 0;
    // The host's zones, looked up by cell.
    virtual const CMapZoneList& ZoneList() const = 0;
    // The control window's services (scroll bars, edit boxes, timers, menus); null while the
    // control has no window.
    virtual platform::ControlSite* Site() const = 0;
    // The graph's depth-axis viewing limits; none when there is no graph.
    virtual std::optional<GraphDepthLimits> DepthLimits() const = 0;

protected:
    ~CSheetOwner() = default; // the sheet never deletes its owner
};

} // namespace zrk
