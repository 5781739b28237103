// Interpolation: a selection of several cells is filled bilinearly from its four corners; with
// only the cursor cell selected, the runs between flagged cells of the whole map are filled
// instead. Both save the undo record first and announce the change.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"

namespace zrk {

// F8 and the menu's Interpolate.
bool CZRKSpreadSheet::InterpolateSelectionOrFlagged() {
    const bool onlyCursor = selX1 == cursorX && selX2 == cursorX &&
                            (!m_map2D || (selY1 == cursorY && selY2 == cursorY));
    return onlyCursor ? InterpolateFlagged() : InterpolateSelection();
}

// The edge lines run linearly between the corner values, then every column between its two
// edge cells: the four corners keep their values.
bool CZRKSpreadSheet::InterpolateSelection() {
    return ActOnGrid([&] {
        if (!m_map)
            return false;
        SaveUndo();
        m_map->FillRectangleLinear(selX1, m_map2D ? selY1 : 0, selX2, m_map2D ? selY2 : 0);
        RaiseDataChanged();
        return UndoBlockDiffersFromMap();
    });
}

// The fill may write anywhere in the map: the undo record takes the whole map, and the
// selection is put back afterwards.
bool CZRKSpreadSheet::InterpolateFlagged() {
    return ActOnGrid([&] {
        if (!m_map)
            return false;
        const ViewSnapshot kept = TakeSnapshot();
        SelectRectangle(0, 0, ColumnCount() - 1, RowCount() - 1);
        SaveUndo();
        SelectRectangle(kept.selX1, kept.selY1, kept.selX2, kept.selY2);
        m_map->InterpolateBetweenFlagged();
        RaiseDataChanged();
        return UndoBlockDiffersFromMap();
    });
}

} // namespace zrk
