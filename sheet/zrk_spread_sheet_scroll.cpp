// Scroll bars, scroll notifications and keeping the cursor in view.
#include "zrk_spread_sheet.h"

#include "platform/codes.h"
#include "platform/control_site.h"

#include <algorithm>
#include <limits>

namespace zrk {

using platform::ScrollBarKind;

namespace {

int32_t ToBarUnits(uint64_t value) {
    return int32_t(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

// One axis's first visible line after a notification; true when it moved. A line forward is
// refused once first + visible would pass count + 1, the same end a page forward jumps to
// (a page forward on an axis that fits entirely stays at 0).
bool ScrollAxis(int32_t code, int32_t position, uint32_t count, uint32_t visible, uint32_t& first) {
    using namespace platform::ScrollCode;
    uint32_t before = first;
    switch (code) {
    case LineLeft:
        if (first > 0)
            --first;
        break;
    case LineRight:
        if (uint64_t(first) + 1 + visible <= uint64_t(count) + 1)
            ++first;
        break;
    case PageLeft:
        first = 0;
        break;
    case PageRight:
        first = uint32_t(std::max<int64_t>(int64_t(count) - visible + 1, 0));
        break;
    case ThumbTrack:
        first = uint32_t(std::max(position, 0));
        break;
    default:
        break;
    }
    return first != before;
}

// How far the view must move back (before) or on (after) to show the cursor's line and its
// neighbours on one axis of `count` lines.
struct AxisNeed {
    int64_t before = 0;
    int64_t after = 0;
};

AxisNeed NeedAlong(uint32_t cursor, uint32_t count, uint32_t first, uint32_t last) {
    int64_t end = int64_t(count) - 1;
    int64_t low = std::clamp<int64_t>(int64_t(cursor) - 1, 0, end);
    int64_t high = std::clamp<int64_t>(int64_t(cursor) + 1, 0, end);
    return {std::max<int64_t>(int64_t(first) - low, 0), std::max<int64_t>(high - last, 0)};
}

// Moves the view by the need, the forward move limited so that the last visible line stays
// inside the grid and the backward move to the first line.
void MoveBy(const AxisNeed& need, uint32_t count, uint32_t& first, uint32_t& last) {
    int64_t room = std::max<int64_t>(int64_t(count) - 1 - last, 0);
    int64_t shift = std::min(need.after, room) - std::min<int64_t>(need.before, first);
    first = uint32_t(int64_t(first) + shift);
    last = uint32_t(std::max<int64_t>(int64_t(last) + shift, 0));
}

} // namespace

void CZRKSpreadSheet::UpdateScrollBars() {
    platform::ControlSite* site = m_owner.Site();
    if (!site || !m_map)
        return;
    if (!HasRoomToDraw()) {
        site->DestroyScrollBar(ScrollBarKind::Horizontal);
        site->DestroyScrollBar(ScrollBarKind::Vertical);
        return;
    }
    if (m_columnAxis.count)
        SetUpScrollBar(*site, ScrollBarKind::Horizontal, m_layout.hScrollRect, ColumnCount(),
                       m_scroll.visibleColumns, m_scroll.firstVisibleColumn, true);
    if (m_map2D && m_rowAxis.count) {
        SetUpScrollBar(*site, ScrollBarKind::Vertical, m_layout.vScrollRect, RowCount(),
                       m_scroll.visibleRows, m_scroll.firstVisibleRow, true);
        return;
    }
    // A one-axis map has no rows to scroll; a bar left from a two-axis binding stays disabled.
    if (site->HasScrollBar(ScrollBarKind::Vertical))
        SetUpScrollBar(*site, ScrollBarKind::Vertical, m_layout.vScrollRect, 0, 0, 0, false);
}

// Range 0..count with a page of the visible lines; disabled when nothing can scroll. The range
// holds count + 1 positions, so a view showing exactly `count` lines can still move one line on
// (ScrollAxis accepts it), and the bar stays usable until the page exceeds the count.
void CZRKSpreadSheet::SetUpScrollBar(platform::ControlSite& site, ScrollBarKind kind,
                                     const platform::Rect& rect, uint32_t count, uint32_t page,
                                     uint32_t position, bool usable) {
    if (!site.HasScrollBar(kind))
        site.CreateScrollBar(kind, rect);
    site.MoveScrollBar(kind, rect);
    site.SetScrollBar(kind, 0, ToBarUnits(count), ToBarUnits(page), ToBarUnits(position));
    bool canScroll = position > 0 || uint64_t(position) + page <= count;
    site.EnableScrollBar(kind, usable && canScroll);
}

bool CZRKSpreadSheet::ScrollHorizontal(int32_t code, int32_t position) {
    DiscardCellEditBox();
    if (!HasGridBound())
        return false;
    return ScrollAxis(code, position, ColumnCount(), m_scroll.visibleColumns,
                      m_scroll.firstVisibleColumn);
}

bool CZRKSpreadSheet::ScrollVertical(int32_t code, int32_t position) {
    DiscardCellEditBox();
    if (!HasGridBound() || !m_map2D)
        return false;
    return ScrollAxis(code, position, RowCount(), m_scroll.visibleRows, m_scroll.firstVisibleRow);
}

// A scroll notification throws away an open cell entry without applying it.
void CZRKSpreadSheet::DiscardCellEditBox() {
    platform::ControlSite* site = m_owner.Site();
    if (site && site->HasEditBox(kCellEditBoxId))
        site->DestroyEditBox(kCellEditBoxId);
}

// Nothing moves when the neighbourhood does not fit (needs on both sides of one axis). The
// last visible indices move with the view, so a second call before the next paint is a no-op.
bool CZRKSpreadSheet::EnsureCursorVisible() {
    if (!HasGridBound() || ColumnCount() == 0)
        return false;
    SheetScroll& s = m_scroll;
    AxisNeed across = NeedAlong(cursorX, ColumnCount(), s.firstVisibleColumn, s.lastVisibleColumn);
    AxisNeed down;
    if (m_map2D && RowCount() > 0)
        down = NeedAlong(cursorY, RowCount(), s.firstVisibleRow, s.lastVisibleRow);
    bool blockedAcross = across.before && across.after;
    bool blockedDown = down.before && down.after;
    bool inView = !across.before && !across.after && !down.before && !down.after;
    if (blockedAcross || blockedDown || inView)
        return false;
    MoveBy(across, ColumnCount(), s.firstVisibleColumn, s.lastVisibleColumn);
    if (m_map2D && RowCount() > 0)
        MoveBy(down, RowCount(), s.firstVisibleRow, s.lastVisibleRow);
    return true;
}

} // namespace zrk
