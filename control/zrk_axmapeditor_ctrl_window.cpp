// The window's messages that are not user input: paint, scroll notifications, activation,
// the non-client button messages and destroy. Keys, characters, the mouse, timer 1, the
// edit-box keys and the private message are routed to the views by later work; each empty
// handler names the issue that fills it.
#include "zrk_axmapeditor_ctrl.h"

namespace zrk {

void CZRKAXMapEditorCtrl::OnPaint(platform::DeviceContext& dc, const platform::Rect& bounds) {
    OnDraw(dc, bounds, bounds);
}

void CZRKAXMapEditorCtrl::OnKeyDown(int32_t /*key*/) {
    // Filled by the input routing (issue 13): the control's keys, the host's, then the views.
}

void CZRKAXMapEditorCtrl::OnKeyUp(int32_t /*key*/) {
    // Filled by the input routing (issue 13): the host's keys, then the spreadsheet.
}

void CZRKAXMapEditorCtrl::OnChar(char16_t /*character*/) {
    // Filled by the input routing (issue 13): typed entry and the split keys '[' and ']'.
}

void CZRKAXMapEditorCtrl::OnMouse(platform::MouseEvent event, platform::Point /*at*/) {
    switch (event) {
    case platform::MouseEvent::NonClientLeftDown:
        // Cancelling an open in-place entry comes with cell editing (issue 14); the repaint is
        // due whenever there is a spreadsheet.
        Repaint();
        break;
    case platform::MouseEvent::NonClientLeftUp:
        // Ends the spreadsheet's drag selection (issue 13).
        break;
    default:
        // Client-area buttons and moves are routed by area (issue 13).
        break;
    }
}

void CZRKAXMapEditorCtrl::OnTimer(int32_t /*id*/) {
    // Timer 1 drives the spreadsheet's drag selection and auto-scroll (issue 13).
}

// Posted by the spreadsheet's site tracking in mapping mode 4: reports the cells the site has
// left, now that the host's call that moved it has returned. A commit marks its cells, so the
// control repaints then; a request that found nothing to commit changes nothing.
void CZRKAXMapEditorCtrl::OnPrivateMessage() {
    if (m_sheet->CommitVisitedCell())
        Repaint();
}

void CZRKAXMapEditorCtrl::OnScroll(platform::ScrollBarKind kind, int32_t code, int32_t position) {
    const bool moved = kind == platform::ScrollBarKind::Horizontal
                           ? m_sheet->ScrollHorizontal(code, position)
                           : m_sheet->ScrollVertical(code, position);
    if (moved)
        Repaint();
}

void CZRKAXMapEditorCtrl::OnEditBoxKey(int32_t /*editId*/, int32_t /*key*/) {
    // Enter, Escape, paging and arrows of the in-place entry (issue 14).
}

void CZRKAXMapEditorCtrl::OnActivate() {
    if (m_site)
        m_site->TakeFocus();
}

void CZRKAXMapEditorCtrl::OnDestroy() {
    // Committing an open in-place entry comes with cell editing (issue 14). After this message
    // the window and its services are gone, whoever destroyed it (the module, or a host that
    // deleted the parent widget): the control lets go of the site at once.
    AttachSite(nullptr);
}

} // namespace zrk
