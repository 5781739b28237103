/*
 * Builds three flat popup menus for the spreadsheet: one for a cell, one for a selection and one
 * for the view. Unlike menu 210, each braced list fills the Menu directly, so the commands sit at
 * its top level with no enclosing popup. The PopupCommandId values decide which command each item
 * sends.
 */
#include "sheet_popup_menus.h"

namespace zrk {

using platform::MenuItem;
namespace P = PopupCommandId;

// Five items. Edit and Imported Data end in "..." and carry no shortcut.
platform::Menu LoadSheetCellMenu() {
    return {{
        MenuItem::Command(P::Tag, u"&Tag\tF9"),
        MenuItem::Command(P::Edit, u"&Edit..."),
        MenuItem::Command(P::Paste, u"&Paste\tCtrl+V"),
        MenuItem::Command(P::ImportedData, u"&Imported Data..."),
        MenuItem::Command(P::ClearSiteTags, u"&Clear Site Tags"),
    }};
}

// Four items. Deselect shows its shortcut as "Esc", where menu 210 shows "Escape".
platform::Menu LoadSheetSelectionMenu() {
    return {{
        MenuItem::Command(P::Copy, u"&Copy\tCtrl+C"),
        MenuItem::Command(P::Interpolate, u"&Interpolate\tF8"),
        MenuItem::Command(P::Deselect, u"&Deselect\tEsc"),
        MenuItem::Command(P::ClearSelectionSiteTags, u"&Clear Site Tags"),
    }};
}

// Six items. The two indexing toggles carry no shortcut.
platform::Menu LoadSheetViewMenu() {
    return {{
        MenuItem::Command(P::ToggleRowColumn, u"&Toggle Row/Column\tF2"),
        MenuItem::Command(P::ClearTaggedCells, u"&Clear Tagged Cells\tF3"),
        MenuItem::Command(P::Toggle3DMode, u"Toggle 2D/3D &Mode\tShift+F3"),
        MenuItem::Command(P::CycleLineDisplay, u"Toggle Line &Display\tShift+F2"),
        MenuItem::Command(P::ToggleVerticalIndexing, u"Toggle Vertical Indexing"),
        MenuItem::Command(P::ToggleHorizontalIndexing, u"Toggle Horizontal Indexing"),
    }};
}

} // namespace zrk
