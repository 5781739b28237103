// Command identifiers of the context menu "Options" (menu 210). They reach the control as menu
// commands; 32771 and 32804 are the control's own, every other one goes to the spreadsheet.
#pragma once

#include <cstdint>

namespace zrk::CommandId {

// Menu command numbers, one per "Options" menu item, running without a gap from 32769 to 32804, 36
// in all. The menu in resources/options_menu.cpp picks each command by its name here, so a
// command's value decides nothing about where it appears in the menu.
constexpr int32_t ToggleRowColumnView = 32769;
constexpr int32_t ClearTaggedCells = 32770;
constexpr int32_t CycleSheetGraphPosition = 32771;
constexpr int32_t Interpolate = 32772;
constexpr int32_t TagCell = 32773;
constexpr int32_t CycleDisplayLines = 32774;
constexpr int32_t Graph3DMode = 32775;
constexpr int32_t BigMapMode = 32776;
constexpr int32_t CycleSpreadsheetFormat = 32777;
constexpr int32_t ViewImportedCellData = 32778;
constexpr int32_t SelectAll = 32779;
constexpr int32_t Deselect = 32780;
constexpr int32_t SelectToStartOfLine = 32781;
constexpr int32_t SelectToEndOfLine = 32782;
constexpr int32_t SelectAllOfLine = 32783;
constexpr int32_t Copy = 32784;
constexpr int32_t Paste = 32785;
constexpr int32_t Undo = 32786;
constexpr int32_t NudgeUp = 32787;
constexpr int32_t NudgeDown = 32788;
constexpr int32_t NudgeUpCoarse = 32789;
constexpr int32_t NudgeDownCoarse = 32790;
constexpr int32_t Maximise = 32791;
constexpr int32_t Minimise = 32792;
constexpr int32_t GotoStartOfLine = 32793;
constexpr int32_t GotoEndOfLine = 32794;
constexpr int32_t GotoFirstCell = 32795;
constexpr int32_t GotoLastCell = 32796;
constexpr int32_t ChangeAxisValueOfLine = 32797;
constexpr int32_t InsertAxisLine = 32798;
constexpr int32_t DeleteAxisLine = 32799;
// The two "Show ... as Indexed" commands carry no keyboard shortcut in the menu, unlike most of
// their neighbours here.
constexpr int32_t ShowHorizontalAxisIndexed = 32800;
constexpr int32_t ShowVerticalAxisIndexed = 32801;
// The fine nudges and GraphDisplayLimits come after the axis commands in value, even though the
// menu lists them beside the other nudges and graph options. A new command can take 32805 without
// moving any existing value.
constexpr int32_t NudgeUpFine = 32802;
constexpr int32_t NudgeDownFine = 32803;
constexpr int32_t GraphDisplayLimits = 32804;

} // namespace zrk::CommandId
