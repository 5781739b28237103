// CZRKActiveGraph: the mouse buttons and keys the control passes on. A click in the plot makes
// the break-point nearest the pointer the current cell and starts a drag: the left button
// moves the selection's values with the pointer, the right one selects along the current line.
#include "zrk_active_graph.h"

#include "graph_sheet_link.h"
#include "platform/codes.h"
#include "platform/control_site.h"

namespace zrk {

using platform::Point;

bool CZRKActiveGraph::OnMouseMove(Point at) {
    return UpdateHoverValues(at.x, at.y);
}

// A click chooses a break-point only inside the plot of the last paint, on an axis that has
// break-points, and never while the host maps (the cursor is the engine's then).
bool CZRKActiveGraph::CanStartDrag(Point at) const {
    return !IsMapping() && m_plot.Contains(at) && AlongAxis().Count() > 0;
}

bool CZRKActiveGraph::OnLButtonDown(Point at) {
    if (!CanStartDrag(at))
        return false;
    BeginDrag(GraphDrag::Left);
    // A click inside the selection drags the whole selection from where the pointer is.
    if (IsSelected(CurrentCell()))
        return true;
    // Otherwise the drag takes the clicked cell alone, starting with the pointer on its point,
    // so that the value follows the pointer from the first move. The sheet's refresh repaints.
    MovePointerToCurrentCell();
    CollapseSelectionToCurrentCell();
    if (m_sheet)
        m_sheet->ShowCurrentCell();
    return false;
}

bool CZRKActiveGraph::OnRButtonDown(Point at) {
    if (!CanStartDrag(at))
        return false;
    BeginDrag(GraphDrag::Right);
    if (IsSelected(CurrentCell()))
        return true;
    CollapseSelectionToCurrentCell();
    if (m_sheet)
        m_sheet->ShowCurrentCell();
    return true;
}

// Either release ends both drags, wherever the pointer is.
bool CZRKActiveGraph::OnLButtonUp(Point) {
    EndDrags();
    return false;
}

bool CZRKActiveGraph::OnRButtonUp(Point) {
    EndDrags();
    return true;
}

bool CZRKActiveGraph::OnLButtonDblClk(Point) {
    return false;
}

bool CZRKActiveGraph::OnKeyDown(int32_t shift, int32_t /*ctrl*/, int32_t /*alt*/, int32_t key) {
    if (!shift || !IsTwoDimensional())
        return false;
    if (key == platform::Key::F3 && m_graph3D) {
        *m_graph3D = *m_graph3D ? 0 : 1;
        return true;
    }
    if (key == platform::Key::F2 && m_displayLines) {
        *m_displayLines = uint8_t((*m_displayLines + 1) % 4);
        return true;
    }
    return false;
}

void CZRKActiveGraph::MovePointerToCurrentCell() {
    Point point;
    if (!m_site || !GetCurrentCellPoint(point))
        return;
    m_site->SetPointerScreenPosition(m_site->ClientToScreen(point));
}

} // namespace zrk
