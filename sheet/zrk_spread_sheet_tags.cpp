// Tags: bit 0x01 of a cell's flag word marks it as an anchor for interpolation. Tagging raises
// no event and saves no undo; clearing saves the undo record of what it clears.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"

namespace zrk {

namespace {

// F9 and the menu's Tag Cell: an untagged cell gets the tag beside its other flags; a tagged
// cell loses every flag. The cell menu's Tag flips the tag alone.
RawValue ToggledTag(RawValue flags) {
    return flags & CellFlag::Tagged ? 0 : flags | CellFlag::Tagged;
}

RawValue FlippedTag(RawValue flags) {
    return flags ^ CellFlag::Tagged;
}

// Writes the new flag word of the cursor cell; true when it changed.
template <typename Rule> bool ChangeFlags(CZRKData_Parameter* map, CellIndex index, Rule rule) {
    RawValue flags = 0;
    if (!map || !map->ReadShadowCell(index, flags))
        return false;
    const RawValue changed = rule(flags);
    return changed != flags && map->WriteShadowCell(index, changed);
}

} // namespace

bool CZRKSpreadSheet::ToggleTag() {
    return ActOnGrid([&] { return ChangeFlags(m_map, IndexOf(cursorX, cursorY), ToggledTag); });
}

bool CZRKSpreadSheet::FlipTag() {
    return ActOnGrid([&] { return ChangeFlags(m_map, IndexOf(cursorX, cursorY), FlippedTag); });
}

// Every flag word of the map becomes 0; the undo record takes the whole map, and the selection
// is left as the cursor cell.
bool CZRKSpreadSheet::ClearTaggedCells() {
    return ActOnGrid([&] {
        if (!m_map)
            return false;
        SelectRectangle(0, 0, ColumnCount() - 1, RowCount() - 1);
        SaveUndo();
        CollapseSelectionToCursor();
        m_map->ClearShadowMap();
        return UndoBlockDiffersFromMap();
    });
}

// The flag words of the selected cells become 0.
bool CZRKSpreadSheet::ClearSiteTags() {
    return ActOnGrid([&] {
        if (!m_map)
            return false;
        SaveUndo();
        ForEachSelectedCell([&](CellIndex index) { m_map->WriteShadowCell(index, 0); });
        return UndoBlockDiffersFromMap();
    });
}

} // namespace zrk
