// Copy and paste through the window's clipboard, as the clipboard's text grid of the map's
// entry format (one line per row, TAB between fields).
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"
#include "platform/control_site.h"

#include <algorithm>
#include <limits>

namespace zrk {

// Copying changes nothing that shows.
bool CZRKSpreadSheet::CopySelection() {
    return ActOnGrid([&] {
        platform::ControlSite* site = m_owner.Site();
        if (site && m_map)
            m_map->CopyCellsToClipboard(*site, selX1, m_map2D ? selY1 : 0, selX2,
                                        m_map2D ? selY2 : 0);
        return false;
    });
}

// A dry run finds how far the clipboard's table reaches from the cursor; that rectangle, held
// to the grid, becomes the selection and the undo record before the paste writes. Clipped
// values are written clipped, with one message after the paste.
bool CZRKSpreadSheet::PasteAtCursor() {
    return ActOnGrid([&] {
        platform::ControlSite* site = m_owner.Site();
        if (!site || !m_map)
            return false;
        const uint32_t row = m_map2D ? cursorY : 0;
        // The extent comes back only when the clipboard held a table to paste.
        constexpr uint32_t kUnread = std::numeric_limits<uint32_t>::max();
        uint32_t lastX = kUnread;
        uint32_t lastY = kUnread;
        m_map->PasteCellsFromClipboard(*site, cursorX, row, lastX, lastY, false);
        if (lastX == kUnread || lastY == kUnread)
            return false;
        SelectRectangle(cursorX, row, std::min(lastX, ColumnCount() - 1),
                        std::min(lastY, RowCount() - 1));
        SaveUndo();
        lastX = selX2;
        lastY = m_map2D ? selY2 : 0;
        m_map->PasteCellsFromClipboard(*site, cursorX, row, lastX, lastY, true);
        RaiseDataChanged();
        return UndoBlockDiffersFromMap();
    });
}

} // namespace zrk
