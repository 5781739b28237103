// One level of undo: the raw values and flag words of the selection, saved before a cell
// operation writes and written back by Undo.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"

#include <algorithm>

namespace zrk {

// The saved rectangle is the selection held to the grid: a selection left beyond the grid
// after the host shrank the map saves only the cells that still exist (or nothing), so no
// cell outside the map is read and no block larger than the map is allocated.
void CZRKSpreadSheet::SaveUndo() {
    ClearUndo();
    uint32_t columns = ColumnCount();
    uint32_t rows = RowCount();
    if (!m_map || columns == 0 || rows == 0)
        return;
    uint32_t x1 = selX1;
    uint32_t x2 = std::min(selX2, columns - 1);
    uint32_t y1 = m_map2D ? selY1 : 0;
    uint32_t y2 = m_map2D ? std::min(selY2, rows - 1) : 0;
    auto block = std::make_unique<CZRKUndoBlock>();
    if (!block->SetRectangle(x1, y1, x2, y2))
        return;
    // A block that could not be read would write zeros back: keep none instead.
    if (!m_map->ReadRawBlock(x1, y1, x2, y2, block->values) ||
        !m_map->ReadShadowBlock(x1, y1, x2, y2, block->flags))
        return;
    m_undoList.push_back(std::move(block));
    ++m_undoCount;
}

bool CZRKSpreadSheet::Undo() {
    if (m_map) {
        for (const auto& block : m_undoList) {
            m_map->WriteRawBlock(block->x1, block->y1, block->x2, block->y2, block->values);
            m_map->WriteShadowBlock(block->x1, block->y1, block->x2, block->y2, block->flags);
        }
    }
    ClearUndo();
    return true;
}

void CZRKSpreadSheet::ClearUndo() {
    for (auto& block : m_undoList)
        block->Clear();
    m_undoList.clear();
    m_undoCount = 0;
}

} // namespace zrk
