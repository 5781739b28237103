// Typed entry: the text of the cell edit box applied to every selected cell (see CellEntry for
// the forms it takes). A value that would clip asks with "Value Out-Of-Range"; Cancel changes
// nothing. A made entry is announced with FireDataChanged, also while mapping.
#include "zrk_spread_sheet.h"

#include "cell_entry.h"

#include "model/zrk_data_parameter.h"

namespace zrk {

bool CZRKSpreadSheet::ApplyTypedEntry(std::u16string_view text) {
    const std::optional<CellEntry> entry = CellEntry::Parse(text);
    if (!entry || !m_map || !entry->AppliesTo(*m_map))
        return false;
    const bool done = ChangeSelectionGuarded(ClipPolicy::Ask, [&](CellIndex index, bool write) {
        return entry->Apply(*m_map, index, write);
    });
    if (!done)
        return false;
    RaiseDataChanged();
    return UndoBlockDiffersFromMap();
}

} // namespace zrk
