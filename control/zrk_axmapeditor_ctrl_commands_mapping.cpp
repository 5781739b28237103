// Commands of the mapping modes: start, stop, hits, and the paging commands by which a host
// answers the keys it takes over in mode 1.
#include "command_actions.h"
#include "command_parameters.h"
#include "zrk_axmapeditor_ctrl.h"

namespace zrk::command_actions {

namespace {

// "start mapping" takes 0..3 for the modes 1..4.
constexpr int32_t kFirstModeParameter = 0;
constexpr int32_t kLastModeParameter = 3;

bool IsHitMode(uint16_t mode) {
    return mode >= 2 && mode <= 4;
}

} // namespace

// A parameter outside 0..3 keeps the mode the control is in (possibly 0); the cursor follows the
// site at once in any case.
int16_t StartMapping(CZRKAXMapEditorCtrl& control, Parameters parameters) {
    const int32_t n = ReadIntegerParameter(parameters);
    if (n >= kFirstModeParameter && n <= kLastModeParameter)
        control.View().mappingMode = uint16_t(n + 1);
    if (control.Sheet().TrackSite())
        control.Repaint();
    return 1;
}

// Visited cells the site has left are reported first; one still under the cursor stays
// pending, unreported.
int16_t StopMapping(CZRKAXMapEditorCtrl& control, Parameters /*parameters*/) {
    control.Sheet().CommitVisitedCell();
    control.View().mappingMode = 0;
    control.Repaint();
    return 1;
}

int16_t MappingHit(CZRKAXMapEditorCtrl& control, Parameters /*parameters*/) {
    if (IsHitMode(control.View().mappingMode))
        control.Sheet().MappingHit();
    control.Repaint();
    return 1;
}

int16_t Page(CZRKAXMapEditorCtrl& control, Parameters parameters, int32_t key, bool release) {
    const auto modifiers = ReadPageModifiers(parameters);
    if (!modifiers)
        return 0;
    CZRKSpreadSheet& sheet = control.Sheet();
    if (release)
        sheet.OnKeyUp(modifiers->shift, modifiers->ctrl, false, key);
    else
        sheet.OnKeyDown(modifiers->shift, modifiers->ctrl, false, key);
    control.Repaint();
    return 0;
}

} // namespace zrk::command_actions
