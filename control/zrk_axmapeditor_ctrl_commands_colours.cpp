// Colour commands: the graph's colour slots (each with its pen and brush), the line colours
// the graph and the spreadsheet share, and "flash on"/"flash off". Both views always exist in
// this control, so every colour command that reaches a view answers 1; the flash commands
// answer 0.
#include "command_actions.h"
#include "command_parameters.h"
#include "zrk_axmapeditor_ctrl.h"

namespace zrk::command_actions {

int16_t SetGraphColour(CZRKAXMapEditorCtrl& control, GraphColour slot, Parameters parameters) {
    control.Graph().SetColour(slot, ReadColourParameter(parameters));
    control.Repaint();
    return 1;
}

// Line slot i is the graph's line style i and the spreadsheet's marker colour i.
int16_t SetLineColour(CZRKAXMapEditorCtrl& control, std::initializer_list<uint8_t> slots,
                      Parameters parameters) {
    const platform::Colour colour = ReadColourParameter(parameters);
    for (uint8_t slot : slots) {
        control.Graph().SetColour(GraphColour(uint8_t(GraphColour::Style0) + slot), colour);
        control.Sheet().Colours().markers[slot] = colour;
    }
    control.Repaint();
    return 1;
}

// The window is invalidated and painted at once, so that a flash shows even while the host
// keeps its message loop busy.
int16_t Flash(CZRKAXMapEditorCtrl& control, platform::Colour colour) {
    control.Graph().SetColour(GraphColour::Background, colour);
    control.Sheet().Colours().face = colour;
    if (platform::ControlSite* site = control.Site()) {
        site->Invalidate();
        site->UpdateNow();
    }
    return 0;
}

} // namespace zrk::command_actions
