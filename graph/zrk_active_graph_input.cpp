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

bool CZRKActiveGraph::OnLButtonDown(Point at) {
    return PressButton(GraphDrag::Left, at);
}

bool CZRKActiveGraph::OnRButtonDown(Point at) {
    return PressButton(GraphDrag::Right, at);
}

// A click chooses a break-point only inside the plot of the last paint, on an axis that has
// break-points, and never while the host maps (the cursor is the engine's then).
bool CZRKActiveGraph::PressButton(GraphDrag drag, Point at) {
    if (IsMapping() || !m_plot.Contains(at) || AlongAxis().Count() == 0)
        return false;
    BeginDrag(drag);
    // A click inside the selection keeps it: a left drag moves the whole selection from where
    // the pointer is.
    if (IsSelected(CurrentCell()))
        return true;
    // Otherwise the clicked cell becomes the selection. A left drag starts with the pointer on
    // the cell's point, so that the value follows the pointer from the first move; the sheet's
    // refresh then repaints.
    if (drag == GraphDrag::Left)
        MovePointerToCurrentCell();
    CollapseSelectionToCurrentCell();
    if (m_sheet)
        m_sheet->ShowCurrentCell();
    return drag == GraphDrag::Right;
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
