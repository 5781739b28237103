// The spreadsheet's three context menus as data, shown on a right button down: the cell menu
// over a cell, the selection menu over a cell of a larger selection, the view menu elsewhere
// in the sheet. A chosen item comes back to the sheet as its popup command id.
#pragma once

#include "platform/menu.h"

#include <cstdint>

namespace zrk {

namespace PopupCommandId {
// Cell menu (100 to 105; 104 is unused).
constexpr int32_t Tag = 100;
constexpr int32_t Edit = 101;
constexpr int32_t Paste = 102;
constexpr int32_t ImportedData = 103;
constexpr int32_t ClearSiteTags = 105;
// Selection menu (201 to 204).
constexpr int32_t Copy = 201;
constexpr int32_t Interpolate = 202;
constexpr int32_t Deselect = 203;
constexpr int32_t ClearSelectionSiteTags = 204;
// View menu (301 to 306).
constexpr int32_t ToggleRowColumn = 301;
constexpr int32_t ClearTaggedCells = 302;
constexpr int32_t Toggle3DMode = 303;
constexpr int32_t CycleLineDisplay = 304;
constexpr int32_t ToggleVerticalIndexing = 305;
constexpr int32_t ToggleHorizontalIndexing = 306;
} // namespace PopupCommandId

// True for the id ranges of the three menus (100 to 105, 201 to 204, 301 to 306); the control
// passes only these to the sheet's popup handling.
constexpr bool IsSheetPopupCommand(int32_t id) {
    return (id >= 100 && id <= 105) || (id >= 201 && id <= 204) || (id >= 301 && id <= 306);
}

platform::Menu LoadSheetCellMenu();
platform::Menu LoadSheetSelectionMenu();
platform::Menu LoadSheetViewMenu();

} // namespace zrk
