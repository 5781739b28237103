// The command table of ExecuteCommand, in the order the texts are compared, and the commands
// that are not of one area: help, log import, focus, the axis-line move passed on from another
// control, the context menu and the display-restriction word. The mapping, colour and zone actions
// are in the _commands_mapping, _commands_colours and _commands_zones files.
#include "command_actions.h"
#include "command_parameters.h"
#include "control_commands.h"
#include "quick_help_dialog.h"
#include "zrk_axmapeditor_ctrl.h"

#include "platform/codes.h"

#include <array>

namespace zrk {

namespace {

using namespace command_actions;
using Control = CZRKAXMapEditorCtrl;
namespace Key = platform::Key;

int16_t QuickHelp(Control& control, Parameters /*parameters*/) {
    CQuickHelpDialog dialog;
    if (platform::ControlSite* site = control.Site())
        dialog.DoModal(*site);
    return 1;
}

int16_t ImportData(Control& control, Parameters parameters) {
    const bool imported = control.Sheet().ImportLogFile(parameters);
    control.Repaint();
    return imported ? 1 : 2;
}

int16_t SetFocus(Control& control, Parameters /*parameters*/) {
    if (platform::ControlSite* site = control.Site())
        site->TakeFocus();
    return 1;
}

// Another control's axis-line move, passed on by the host: that control has already changed
// the shared break-point table, so only this map's cells move, and the host is not told again.
// A request that lacks the type, the insert line or the delete line (fewer than three
// comma-terminated fields), or whose type is neither 0 (columns) nor 1 (rows), is refused like
// a move outside the grid: 1, and nothing changes.
int16_t FormatOperation(Control& control, Parameters parameters) {
    const FormatOperationFields move = ReadFormatOperation(parameters);
    if (!move.IsComplete() || (move.type != 0 && move.type != 1))
        return int16_t(CZRKSpreadSheet::kRestructureRefused);
    const int32_t result = control.Sheet().RestructureLines(
        move.type == 1, move.insertLine, move.deleteLine, move.scaling, /*notify*/ false);
    control.Repaint();
    return int16_t(result);
}

int16_t SetSsMode(Control& control, Parameters parameters) {
    control.SetSsMode(uint16_t(ReadIntegerParameter(parameters))); // its low 16 bits
    control.Repaint();
    return 0;
}

constexpr std::array kCommands = {
    ControlCommand{u"quickhelp", QuickHelp},
    ControlCommand{u"start mapping", StartMapping},
    ControlCommand{u"stop mapping", StopMapping},
    ControlCommand{u"mapping hit", MappingHit},
    ControlCommand{u"import data", ImportData},
    ControlCommand{u"set focus", SetFocus},
    ControlCommand{u"format operation", FormatOperation},
    ControlCommand{u"options",
                   [](Control& c, Parameters) -> int16_t {
                       c.ShowOptionsMenu();
                       return 1;
                   }},
    ControlCommand{u"set graph back colour",
                   [](Control& c, Parameters p) {
                       return SetGraphColour(c, GraphColour::PlotBackground, p);
                   }},
    ControlCommand{u"set graph grid colour",
                   [](Control& c, Parameters p) { return SetGraphColour(c, GraphColour::Grid, p); }},
    ControlCommand{
        u"set graph cursor colour",
        [](Control& c, Parameters p) { return SetGraphColour(c, GraphColour::Cursor, p); }},
    ControlCommand{
        u"set graph all lines colour",
        [](Control& c, Parameters p) { return SetGraphColour(c, GraphColour::AllLines, p); }},
    // Line colour slots: 0 current, 1 previous, 2 inter-previous, 3 current (second slot),
    // 4 inter-next, 5 next.
    ControlCommand{u"set current line colour",
                   [](Control& c, Parameters p) { return SetLineColour(c, {0, 3}, p); }},
    ControlCommand{u"set next line colour",
                   [](Control& c, Parameters p) { return SetLineColour(c, {5}, p); }},
    ControlCommand{u"set previous line colour",
                   [](Control& c, Parameters p) { return SetLineColour(c, {1}, p); }},
    ControlCommand{u"set inter-next line colour",
                   [](Control& c, Parameters p) { return SetLineColour(c, {4}, p); }},
    ControlCommand{u"set inter-previous line colour",
                   [](Control& c, Parameters p) { return SetLineColour(c, {2}, p); }},
    ControlCommand{u"flash on",
                   [](Control& c, Parameters) { return Flash(c, platform::Colour(0x00FF00)); }},
    ControlCommand{u"flash off",
                   [](Control& c, Parameters) {
                       return Flash(c, platform::GetSysColour(platform::SystemColour::ButtonFace));
                   }},
    ControlCommand{u"page up",
                   [](Control& c, Parameters p) { return Page(c, p, Key::Prior, false); }},
    ControlCommand{u"page down",
                   [](Control& c, Parameters p) { return Page(c, p, Key::Next, false); }},
    ControlCommand{u"page up release",
                   [](Control& c, Parameters p) { return Page(c, p, Key::Prior, true); }},
    ControlCommand{u"page down release",
                   [](Control& c, Parameters p) { return Page(c, p, Key::Next, true); }},
    ControlCommand{u"set ss mode", SetSsMode},
    ControlCommand{u"new zone", NewZone},
    ControlCommand{u"set zone: x1site",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::x1site, p); }},
    ControlCommand{u"set zone: y1site",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::y1site, p); }},
    ControlCommand{u"set zone: x2site",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::x2site, p); }},
    ControlCommand{u"set zone: y2site",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::y2site, p); }},
    ControlCommand{u"set zone: x1value",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::x1value, p); }},
    ControlCommand{u"set zone: y1value",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::y1value, p); }},
    ControlCommand{u"set zone: x2value",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::x2value, p); }},
    ControlCommand{u"set zone: y2value",
                   [](Control& c, Parameters p) { return SetZoneField(c, &CSSMapZone::y2value, p); }},
    ControlCommand{
        u"set zone: background",
        [](Control& c, Parameters p) { return SetZoneColour(c, &CSSMapZone::SetBackground, p); }},
    ControlCommand{
        u"set zone: foreground",
        [](Control& c, Parameters p) { return SetZoneColour(c, &CSSMapZone::SetForeground, p); }},
    // An extension: the graph's shaded 3D surface, on for any value but 0. Kept out of the
    // state string.
    ControlCommand{u"set graph surface shading",
                   [](Control& c, Parameters p) -> int16_t {
                       c.Graph().SetSurfaceShading(ReadIntegerParameter(p) != 0);
                       c.Repaint();
                       return 1;
                   }},
};

} // namespace

std::span<const ControlCommand> ControlCommands() {
    return kCommands;
}

} // namespace zrk
