// The actions behind the command table (zrk_axmapeditor_ctrl_commands.cpp), by area. Each takes
// the control and the parameters text and returns the command's 16-bit result. Internal to the
// control library.
#pragma once

#include "graph/graph_colour_set.h"
#include "model/ss_map_zone.h"
#include "platform/colour.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zrk {

class CZRKAXMapEditorCtrl;

namespace command_actions {

using Parameters = std::u16string_view;

// Mapping and paging (zrk_axmapeditor_ctrl_commands_mapping.cpp).
int16_t StartMapping(CZRKAXMapEditorCtrl& control, Parameters parameters);
int16_t StopMapping(CZRKAXMapEditorCtrl& control, Parameters parameters);
int16_t MappingHit(CZRKAXMapEditorCtrl& control, Parameters parameters);
// Page Up or Page Down (key) to the spreadsheet's key-down, or its key-up when `release`.
int16_t Page(CZRKAXMapEditorCtrl& control, Parameters parameters, int32_t key, bool release);

// Colours (zrk_axmapeditor_ctrl_commands_colours.cpp).
int16_t SetGraphColour(CZRKAXMapEditorCtrl& control, GraphColour slot, Parameters parameters);
// Line colour slots 0..5 of the graph (styles 0..5) and of the spreadsheet (marker colours).
int16_t SetLineColour(CZRKAXMapEditorCtrl& control, std::initializer_list<uint8_t> slots,
                      Parameters parameters);
// "flash on" and "flash off": the graph's background and the spreadsheet's face colour.
int16_t Flash(CZRKAXMapEditorCtrl& control, platform::Colour colour);

// Zones (zrk_axmapeditor_ctrl_commands_zones.cpp).
int16_t NewZone(CZRKAXMapEditorCtrl& control, Parameters parameters);
int16_t SetZoneField(CZRKAXMapEditorCtrl& control, float CSSMapZone::*field, Parameters parameters);
int16_t SetZoneColour(CZRKAXMapEditorCtrl& control, void (CSSMapZone::*set)(platform::Colour),
                      Parameters parameters);

} // namespace command_actions
} // namespace zrk
