// The guarded change of the selected cells (dry run, the clip rule, undo record, write; the
// templates are in the header), the operations that set every selected cell to one value or to
// a limit of its range, and what they share: the mapping mark, the host's event and whether
// anything really changed.
#include "zrk_spread_sheet.h"

#include "range_dialog.h"

#include "api/zrk_interfaces.h"
#include "model/zrk_data_parameter.h"

#include <vector>

namespace zrk {

// A nudge refuses a change that would clip; typed values and values set from the graph ask.
bool CZRKSpreadSheet::ConfirmClip(ClipPolicy policy) const {
    return policy == ClipPolicy::Ask && CRangeDialog::AskToClip(m_owner.Site());
}

// Whether the cells or flag words of the saved rectangle now differ from the undo record:
// what a handler reports as changed after an operation that may leave everything as it was
// (values already at their limit, a division by zero). Without a record it assumes a change.
bool CZRKSpreadSheet::UndoBlockDiffersFromMap() const {
    if (m_undoList.empty() || !m_map)
        return true;
    const CZRKUndoBlock& block = *m_undoList.front();
    std::vector<RawValue> now(block.values.size());
    if (!m_map->ReadRawBlock(block.x1, block.y1, block.x2, block.y2, now))
        return true;
    if (now != block.values)
        return true;
    if (!m_map->ReadShadowBlock(block.x1, block.y1, block.x2, block.y2, now))
        return true;
    return now != block.flags;
}

// While the host maps in mode 1 every cell a nudge, Maximise or Minimise wrote is marked.
void CZRKSpreadSheet::MarkSelectionMapped() {
    ForEachSelectedCell([&](CellIndex index) {
        RawValue flags = 0;
        if (m_map->ReadShadowCell(index, flags))
            m_map->WriteShadowCell(index, flags | CellFlag::Mapped);
    });
}

void CZRKSpreadSheet::RaiseDataChanged() const {
    if (m_outInterface)
        m_outInterface->FireDataChanged(1);
}

bool CZRKSpreadSheet::IsScaleInverted() const {
    return m_map && m_map->scalemin && m_map->scalemax && *m_map->scalemin > *m_map->scalemax;
}

// Ctrl+Shift+Page Up and Page Down with a graph: the graph's depth viewing limit, through the
// clip question.
bool CZRKSpreadSheet::SetSelectionToValue(float value) {
    return ActOnGrid([&] {
        if (!m_map)
            return false;
        const bool done = ChangeSelectionGuarded(ClipPolicy::Ask, [&](CellIndex index, bool write) {
            return m_map->SetCellValue(index, value, write);
        });
        if (!done)
            return false;
        RaiseDataChanged();
        return UndoBlockDiffersFromMap();
    });
}

bool CZRKSpreadSheet::MaximiseSelection() {
    return ActOnGrid([&] { return SetSelectionToLimit(true); });
}

bool CZRKSpreadSheet::MinimiseSelection() {
    return ActOnGrid([&] { return SetSelectionToLimit(false); });
}

// The top or bottom of each cell's raw range, without asking. On an inverted scale the raw
// minimum is the highest value, so Maximise takes it: Maximise always gives the highest value.
bool CZRKSpreadSheet::SetSelectionToLimit(bool maximum) {
    if (!m_map)
        return false;
    const bool rawMaximum = maximum != IsScaleInverted();
    SaveUndo();
    ForEachSelectedCell([&](CellIndex index) {
        if (rawMaximum)
            m_map->SetCellToMaximum(index, true);
        else
            m_map->SetCellToMinimum(index, true);
    });
    if (mappingMode == 1)
        MarkSelectionMapped();
    else
        RaiseDataChanged();
    return UndoBlockDiffersFromMap();
}

} // namespace zrk
