// The context menu "Options" (menu 210) and the menu commands: the control's own two (Cycle
// Sheet/Graph Position, Graph Display Limits), the rest of menu 210 for the spreadsheet, and
// the ids of the spreadsheet's own three menus.
#include "zrk_axmapeditor_ctrl.h"

#include "graph/view_dialog.h"
#include "resources/command_ids.h"
#include "resources/options_menu.h"
#include "resources/sheet_popup_menus.h"

namespace zrk {

namespace {

// Where the menu opens, in client coordinates.
constexpr platform::Point kOptionsMenuPoint{127, 0};

bool IsOptionsMenuCommand(int32_t id) {
    return id >= CommandId::ToggleRowColumnView && id <= CommandId::GraphDisplayLimits;
}

} // namespace

void CZRKAXMapEditorCtrl::ShowOptionsMenu() {
    if (!m_site)
        return;
    platform::Menu options = LoadOptionsMenu();
    if (options.items.empty())
        return;
    platform::Menu popup{std::move(options.items.front().submenu)};
    m_sheet->SetCommandStates(popup.items);
    const int32_t id = m_site->TrackPopupMenu(popup, m_site->ClientToScreen(kOptionsMenuPoint));
    if (id != 0)
        OnCommand(id);
}

void CZRKAXMapEditorCtrl::OnCommand(int32_t id) {
    if (id == CommandId::CycleSheetGraphPosition)
        CycleLayoutPosition();
    else if (id == CommandId::GraphDisplayLimits)
        RunViewingLimitsDialog(); // the menu repaints whatever the dialog's answer
    else if (IsOptionsMenuCommand(id))
        m_sheet->OnCommand(id);
    else if (IsSheetPopupCommand(id))
        m_sheet->OnPopupCommand(id);
    else
        return;
    Repaint();
}

bool CZRKAXMapEditorCtrl::RunViewingLimitsDialog() {
    return m_site && CViewDialog::RunModal(*m_site, m_graph.get());
}

} // namespace zrk
