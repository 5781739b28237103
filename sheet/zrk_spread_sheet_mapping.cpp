// The mapping modes: the cursor following the host's operating point, mapping hits and the
// deferred report of the cells visited in mode 4.
//
// Modes (mappingMode): 0 off; 1 the host nudges through its own page commands; 2 a hit marks
// the cursor cell (0x08); 3 a hit marks it and writes the live value into it; 4 a hit marks it
// 0x20, writes the live value and holds the cell until the site has left it, when the cell is
// reported to the host and marked 0x08. That report never runs inside the host's call that
// moved the site: TrackSite posts the control window its private message, whose handler runs
// CommitVisitedCell after the call has returned.
#include "zrk_spread_sheet.h"

#include "site_cell.h"

#include "api/zrk_interfaces.h"
#include "model/zrk_data_parameter.h"
#include "platform/control_site.h"

#include <algorithm>

namespace zrk {

namespace {

constexpr uint16_t kMarkingMode = 2;
constexpr uint16_t kWritingMode = 3;
constexpr uint16_t kVisitingMode = 4;

// FireCellAltered carries the 32-bit halves of a cell index; the high half of a CellIndex is 0.
constexpr int32_t kNoParameter = -1; // the cursor followed the site
constexpr int32_t kMapParameter = 0; // a visited cell was committed

int32_t LowHalf(CellIndex cell) {
    return int32_t(cell); // the bit pattern, as the host reads it back
}

} // namespace

bool CZRKSpreadSheet::TrackSite() {
    if (!IsMapping())
        return false;
    // The counts are read now: a map that shrank since the last paint still gets a cell in it.
    const uint32_t column = NearestSiteCell(LiveColumnPosition(), ColumnCount());
    const uint32_t row = m_map2D ? NearestSiteCell(LiveRowPosition(), RowCount()) : 0;
    const bool moved = column != cursorX || (m_map2D && row != cursorY);
    cursorX = cursor2X = selX1 = selX2 = column;
    if (m_map2D)
        cursorY = cursor2Y = selY1 = selY2 = row;
    EnsureCursorVisible();
    if (mappingMode == kVisitingMode && !m_pendingVisited.empty())
        if (platform::ControlSite* site = m_owner.Site())
            site->PostPrivateMessage();
    // Without a grid there is no cell to name.
    if (moved && m_outInterface && HasCells())
        m_outInterface->FireCellAltered(kNoParameter, 0, LowHalf(IndexOf(column, row)));
    return true;
}

void CZRKSpreadSheet::MappingHit() {
    if (mappingMode < kMarkingMode || mappingMode > kVisitingMode || !HasCells())
        return;
    KeepInsideGrid(); // a cursor left beyond a map that shrank marks the nearest cell instead
    const CellIndex cell = IndexOf(cursorX, cursorY);
    const RawValue bit = mappingMode == kVisitingMode ? CellFlag::MappingHit : CellFlag::Mapped;
    if (RawValue flags = 0; m_map->ReadShadowCell(cell, flags))
        m_map->WriteShadowCell(cell, flags | bit);
    if (mappingMode == kMarkingMode)
        return;
    // The live value's bits as they are: no scaling, no clipping; the cell keeps as many low
    // bytes as it is wide.
    if (RawValue live = 0; m_roles.liveValue2 && m_roles.liveValue2->ReadRawCell(0, live))
        m_map->WriteRawCell(cell, live);
    if (mappingMode == kWritingMode) {
        if (m_outInterface)
            m_outInterface->FireDataChanged(1);
        return;
    }
    AddPendingVisited(cell);
}

// The host's handler of a commit event may call back into the control (another hit, another
// site move, even a new events interface), so each cell leaves the pending list before its
// event is raised and the list and the cursor are read again for the next one.
bool CZRKSpreadSheet::CommitVisitedCell() {
    bool committed = false;
    while (mappingMode == kVisitingMode && m_outInterface) {
        const CellIndex cursorCell = IndexOf(cursorX, cursorY);
        auto left = std::find_if(m_pendingVisited.begin(), m_pendingVisited.end(),
                                 [cursorCell](CellIndex cell) { return cell != cursorCell; });
        if (left == m_pendingVisited.end())
            break;
        const CellIndex cell = *left;
        m_pendingVisited.erase(left);
        // A cell the map no longer holds (the host shrank it) is dropped unreported.
        if (!CellExists(cell))
            continue;
        m_outInterface->FireCellAltered(kMapParameter, 0, LowHalf(cell));
        if (RawValue flags = 0; m_map->ReadShadowCell(cell, flags))
            m_map->WriteShadowCell(cell, flags | CellFlag::Mapped);
        committed = true;
    }
    return committed;
}

void CZRKSpreadSheet::AddPendingVisited(CellIndex cell) {
    if (std::find(m_pendingVisited.begin(), m_pendingVisited.end(), cell) == m_pendingVisited.end())
        m_pendingVisited.push_back(cell);
}

bool CZRKSpreadSheet::CellExists(CellIndex cell) const {
    return HasCells() && uint64_t(cell) < uint64_t(ColumnCount()) * RowCount();
}

} // namespace zrk
