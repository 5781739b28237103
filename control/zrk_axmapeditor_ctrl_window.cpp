// The window's messages: paint, keys, characters, the mouse, timer 1, scroll notifications,
// activation, the non-client button messages and destroy. The routing steps the key and mouse
// handlers use are in _input.cpp. The private message commits the visited cells of mapping
// mode 4.
#include "zrk_axmapeditor_ctrl.h"

namespace zrk {

namespace Key = platform::Key;

void CZRKAXMapEditorCtrl::OnPaint(platform::DeviceContext& dc, const platform::Rect& bounds) {
    OnDraw(dc, bounds, bounds);
}

// Key down. A non-zero ssMode lets only the arrows and page keys through (bit 4) and nothing
// else, not even the control's own keys. Otherwise the host takes its mapping keys, and every
// other key goes to the spreadsheet and then the graph before the control's Shift+F5 and F4.
void CZRKAXMapEditorCtrl::OnKeyDown(int32_t key) {
    const Modifiers modifiers = ReadModifiers();
    NoteKeyDown(key, modifiers);
    if (m_ssMode != 0) {
        if (PassesRestrictedMode(key)) {
            // Page keys nudge fine (Shift); arrows move without extending the selection.
            const bool pageKey = key == Key::Prior || key == Key::Next;
            KeyDownToViews(key, Modifiers{pageKey, false, false});
        }
        return;
    }
    if (IsHostMappingKey(key)) {
        RaiseUnusedKeyDown(modifiers, key);
        Repaint();
        return;
    }
    KeyDownToViews(key, modifiers);
    if (key == Key::F5 && modifiers.shift && RunViewingLimitsDialog())
        Repaint();
    if (key == Key::F4 && !modifiers.shift)
        RaiseUnusedKeyDown(Modifiers{}, Key::F4);
}

// Key up: the host's mapping keys, else the spreadsheet (copy, paste, undo, the shift
// anchor); then the control's F6 (layout position) and Shift+F6 (BigMap).
void CZRKAXMapEditorCtrl::OnKeyUp(int32_t key) {
    if (IsInputBlocked())
        return;
    const Modifiers modifiers = ReadKeyUpModifiers(key);
    bool changed = false;
    if (IsHostMappingKey(key))
        RaiseUnusedKeyUp(ReadModifiers(), key);
    else
        changed = m_sheet->OnKeyUp(modifiers.shift, modifiers.ctrl, modifiers.alt, key);
    if (key == Key::F6) {
        if (modifiers.shift)
            ToggleBigMap();
        else
            CycleLayoutPosition();
        changed = true;
    }
    RepaintIf(changed);
}

// Typed entry in the spreadsheet, then the split keys '[' and ']'.
void CZRKAXMapEditorCtrl::OnChar(char16_t character) {
    if (IsInputBlocked())
        return;
    bool changed = m_sheet->OnChar(character);
    changed |= MoveSplitByKey(character);
    RepaintIf(changed);
}

void CZRKAXMapEditorCtrl::OnMouse(platform::MouseEvent event, platform::Point at) {
    using platform::MouseEvent;
    switch (event) {
    case MouseEvent::NonClientLeftDown:
        // A press on the frame cancels an open in-place entry.
        m_sheet->EditBoxEnterOrEscape(Key::Escape);
        Repaint();
        return;
    case MouseEvent::NonClientLeftUp:
        // The button went up outside the client area: no drag selection outlives it.
        m_sheet->EndDragSelection();
        Repaint();
        return;
    default:
        break;
    }
    if (IsInputBlocked())
        return;
    switch (event) {
    case MouseEvent::LeftDown:
        LeftButtonDown(at);
        break;
    case MouseEvent::LeftUp:
        LeftButtonUp(at);
        break;
    case MouseEvent::Move:
        MouseMove(at);
        break;
    case MouseEvent::RightDown:
        RightButtonDown(at);
        break;
    case MouseEvent::RightUp:
        RightButtonUp(at);
        break;
    case MouseEvent::LeftDoubleClick:
        LeftDoubleClick(at);
        break;
    default:
        break;
    }
}

// Timer 1 is the spreadsheet's auto-scroll during a drag selection: each tick repeats the
// drag step at the pointer's last position, and the sheet stops the timer when nothing
// scrolls any more.
void CZRKAXMapEditorCtrl::OnTimer(int32_t id) {
    if (id == CZRKSpreadSheet::kAutoScrollTimerId)
        RepaintIf(m_sheet->OnTimer());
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

// The keys an in-place edit box hands back (and its loss of focus, as Enter). Enter and
// Escape commit or cancel; the page keys step an axis box's break-point; an arrow commits and
// then moves the cursor as it would outside the box. Each of them repaints.
void CZRKAXMapEditorCtrl::OnEditBoxKey(int32_t /*editId*/, int32_t key) {
    const Modifiers modifiers = ReadModifiers();
    if (key == Key::Return || key == Key::Escape)
        m_sheet->EditBoxEnterOrEscape(key);
    else if (key == Key::Prior || key == Key::Next)
        m_sheet->EditBoxPageKey(key, modifiers.shift, modifiers.ctrl);
    else if (Key::IsArrow(key)) {
        m_sheet->EditBoxEnterOrEscape(Key::Return);
        m_sheet->OnKeyDown(modifiers.shift, modifiers.ctrl, modifiers.alt, key);
    }
    Repaint();
}

void CZRKAXMapEditorCtrl::OnActivate() {
    if (m_site)
        m_site->TakeFocus();
}

void CZRKAXMapEditorCtrl::OnDestroy() {
    // What the user typed is kept: an open in-place entry is committed (any key but Escape
    // commits) while its box still exists. After this message the window and its services are
    // gone, whoever destroyed it (the module, or a host that deleted the parent widget): the
    // control lets go of the site at once.
    m_sheet->EditBoxEnterOrEscape(0);
    AttachSite(nullptr);
}

} // namespace zrk
