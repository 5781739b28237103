// Input routing: the modifiers, the host's mapping keys, the control's own keys (layout
// position, BigMap, the split keys) and the mouse by area: the splitter bar, the
// spreadsheet's area and the graph's area of the last layout.
#include "zrk_axmapeditor_ctrl.h"

#include <algorithm>

namespace zrk {

namespace Key = platform::Key;
using platform::Point;

namespace {

// '[' and ']' move the split by 0.01 within 0.01..0.99, in single precision
// (0.009999999776482582 and 0.9900000095367432).
constexpr float kSplitKeyStep = 0.01f;
constexpr float kSplitKeyLowest = 0.01f;
constexpr float kSplitKeyHighest = 0.99f;

} // namespace

// --- Keys -------------------------------------------------------------------------------------

CZRKAXMapEditorCtrl::Modifiers CZRKAXMapEditorCtrl::ReadModifiers() const {
    if (!m_site)
        return {};
    return {m_site->IsKeyDown(Key::Shift), m_site->IsKeyDown(Key::Control),
            m_site->IsKeyDown(Key::Menu)};
}

void CZRKAXMapEditorCtrl::NoteKeyDown(int32_t key, const Modifiers& m) {
    if (key == Key::Control || key == Key::Shift || key == Key::Menu)
        return; // a modifier's own press (and its auto-repeat) keeps the chord
    m_ctrlChordKey = m.ctrl ? key : 0;
}

CZRKAXMapEditorCtrl::Modifiers CZRKAXMapEditorCtrl::ReadKeyUpModifiers(int32_t key) {
    Modifiers m = ReadModifiers();
    if (key != 0 && key == m_ctrlChordKey) {
        m.ctrl = true;
        m_ctrlChordKey = 0;
    }
    return m;
}

bool CZRKAXMapEditorCtrl::IsHostMappingKey(int32_t key) const {
    if (m_view.mappingMode != 1)
        return false;
    return key == Key::Prior || key == Key::Next || key == Key::F11 || key == Key::F12;
}

bool CZRKAXMapEditorCtrl::PassesRestrictedMode(int32_t key) const {
    if (!(m_ssMode & SsMode::ArrowsAndPages) || m_view.mappingMode == 1)
        return false;
    return Key::IsArrow(key) || key == Key::Prior || key == Key::Next;
}

void CZRKAXMapEditorCtrl::KeyDownToViews(int32_t key, const Modifiers& m) {
    bool changed = m_sheet->OnKeyDown(m.shift, m.ctrl, m.alt, key);
    changed |= m_graph->OnKeyDown(m.shift, m.ctrl, m.alt, key);
    RepaintIf(changed);
}

void CZRKAXMapEditorCtrl::RaiseUnusedKeyDown(const Modifiers& m, int32_t key) {
    if (m_outInterface)
        m_outInterface->FireUnusedKeyDown(m.shift, m.ctrl, m.alt, key);
}

void CZRKAXMapEditorCtrl::RaiseUnusedKeyUp(const Modifiers& m, int32_t key) {
    if (m_outInterface)
        m_outInterface->FireUnusedKeyUp(m.shift, m.ctrl, m.alt, key);
}

// 0 -> 1 -> 2 -> 3 -> 0 (a value outside 0..3 from a state string starts again at 0), with the
// automatic split on again.
void CZRKAXMapEditorCtrl::CycleLayoutPosition() {
    m_view.splitManual = 0;
    m_view.layoutPosition = m_view.layoutPosition >= 3 ? 0 : uint8_t(m_view.layoutPosition + 1);
}

// While mapping the cursor follows the engine: the new cell size must not hide it.
void CZRKAXMapEditorCtrl::ToggleBigMap() {
    m_view.bigMap = m_view.bigMap ? 0 : 1;
    if (m_view.mappingMode != 0)
        m_sheet->EnsureCursorVisible();
}

bool CZRKAXMapEditorCtrl::MoveSplitByKey(char16_t character) {
    float& split = m_view.splitFraction;
    if (character == u'[' && split > kSplitKeyLowest)
        split -= kSplitKeyStep;
    else if (character == u']' && split < kSplitKeyHighest)
        split += kSplitKeyStep;
    else
        return false;
    m_view.splitManual = 1;
    return true;
}

void CZRKAXMapEditorCtrl::RepaintIf(bool changed) {
    if (changed)
        Repaint();
}

// --- Mouse ------------------------------------------------------------------------------------

// A press on the splitter bar starts dragging it; in the spreadsheet it moves the cursor and
// may start a drag selection; in the graph it chooses the current cell and may start a drag.
void CZRKAXMapEditorCtrl::LeftButtonDown(Point at) {
    // A press anywhere commits an open in-place entry first. A commit that changed cells keeps
    // its repaint whatever the press does next.
    const bool committed = m_sheet->EditBoxEnterOrEscape(Key::Return);
    bool repaint = true;
    if (m_splitterBar.Contains(at))
        m_view.splitterDragging = 1;
    if (m_sheetArea.Contains(at))
        repaint = m_sheet->OnLButtonDown(at) || committed;
    if (m_graphArea.Contains(at))
        repaint |= m_graph->OnLButtonDown(at);
    RepaintIf(repaint);
}

// Both views' drags end wherever the button goes up, so that neither keeps following a
// pointer with no button held; the spreadsheet sees a release outside its area only while
// its drag selection is on.
void CZRKAXMapEditorCtrl::LeftButtonUp(Point at) {
    m_view.splitterDragging = 0;
    bool changed = false;
    if (m_sheetArea.Contains(at) || m_sheet->Input().dragging)
        changed = m_sheet->OnLButtonUp(at);
    changed |= m_graph->OnLButtonUp(at);
    RepaintIf(changed);
}

// The splitter drag takes every move. A drag selection takes every move too, wherever the
// pointer is, so that dragging fast out of the sheet (or out of the window, which keeps the
// mouse while the button is down) still scrolls. Otherwise the bar shows the sizing pointer
// and each view sees the moves over its own area.
void CZRKAXMapEditorCtrl::MouseMove(Point at) {
    if (m_view.splitterDragging) {
        if (m_site)
            m_site->SetPointerShape(platform::PointerShape::SizeNorthSouth);
        FollowSplitterDrag(at);
        Repaint();
        return;
    }
    const bool selecting = m_sheet->Input().dragging;
    if (!selecting && m_splitterBar.Contains(at)) {
        if (m_site)
            m_site->SetPointerShape(platform::PointerShape::SizeNorthSouth);
        return;
    }
    // The window's own pointer, as its class pointer comes back on every move; the graph sets
    // the cross over its plot.
    if (m_site)
        m_site->SetPointerShape(platform::PointerShape::Arrow);
    bool changed = false;
    if (selecting || m_sheetArea.Contains(at))
        changed = m_sheet->OnMouseMove(at);
    if (m_graphArea.Contains(at))
        changed |= m_graph->OnMouseMove(at);
    RepaintIf(changed);
}

// The split line follows the pointer, as a fraction of the client height; a pointer above or
// below the window (the window keeps the mouse while the button is down) holds it at the edge.
void CZRKAXMapEditorCtrl::FollowSplitterDrag(Point at) {
    if (!m_site)
        return;
    const platform::Rect client = m_site->ClientRect();
    if (client.Height() <= 0)
        return;
    const double fraction = double(at.y - client.top) / double(client.Height());
    m_view.splitFraction = float(std::clamp(fraction, 0.0, 1.0));
    m_view.splitManual = 1;
}

void CZRKAXMapEditorCtrl::RightButtonDown(Point at) {
    bool changed = false;
    if (m_sheetArea.Contains(at))
        changed = m_sheet->OnRButtonDown(at);
    if (m_graphArea.Contains(at))
        changed |= m_graph->OnRButtonDown(at);
    RepaintIf(changed);
}

// The graph's selection drag ends wherever the button goes up; a release outside the graph
// would otherwise leave it following the pointer with no button held. The spreadsheet has no
// right-button release.
void CZRKAXMapEditorCtrl::RightButtonUp(Point at) {
    RepaintIf(m_graph->OnRButtonUp(at));
}

void CZRKAXMapEditorCtrl::LeftDoubleClick(Point at) {
    if (m_sheetArea.Contains(at))
        RepaintIf(m_sheet->OnLButtonDblClk(at));
}

} // namespace zrk
