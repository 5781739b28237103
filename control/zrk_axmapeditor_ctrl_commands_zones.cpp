// Zone commands: "new zone" appends a zone with its start values; each "set zone: ..." sets one
// field of the last zone and does nothing while there is none. None of them repaints: the next
// paint shows the zones.
#include "command_actions.h"
#include "command_parameters.h"
#include "zrk_axmapeditor_ctrl.h"

namespace zrk::command_actions {

int16_t NewZone(CZRKAXMapEditorCtrl& control, Parameters /*parameters*/) {
    control.Zones().Add();
    return 0;
}

int16_t SetZoneField(CZRKAXMapEditorCtrl& control, float CSSMapZone::*field,
                     Parameters parameters) {
    if (CSSMapZone* zone = control.Zones().Last())
        zone->*field = ReadRealParameter(parameters);
    return 0;
}

int16_t SetZoneColour(CZRKAXMapEditorCtrl& control, void (CSSMapZone::*set)(platform::Colour),
                      Parameters parameters) {
    if (CSSMapZone* zone = control.Zones().Last())
        (zone->*set)(ReadColourParameter(parameters));
    return 0;
}

} // namespace zrk::command_actions
