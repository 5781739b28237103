/*
 * Builds menu 210 from the inside out. Each submenu's items go into a local vector, each vector is
 * moved into a Popup item of `options`, and `options` becomes the single top-level popup. In each
 * label the text after the tab is the shortcut shown, and '&' marks the mnemonic letter. The order
 * of each vector is the order on screen.
 */
#include "options_menu.h"

#include "command_ids.h"

namespace zrk {

using platform::MenuItem;

platform::Menu LoadOptionsMenu() {
    namespace C = CommandId;
    // Deselect is listed last, even though its id falls between SelectAll and SelectToStartOfLine.
    std::vector<MenuItem> selection{
        MenuItem::Command(C::SelectAll, u"Select &All\tCtrl+A"),
        MenuItem::Command(C::SelectToStartOfLine, u"Select to &Start of Line\tCtrl+Q"),
        MenuItem::Command(C::SelectToEndOfLine, u"Select to &End of Line\tCtrl+W"),
        MenuItem::Command(C::SelectAllOfLine, u"Select All of &Line\tCtrl+E"),
        MenuItem::Command(C::Deselect, u"&Deselect\tEscape"),
    };
    // The nudges run in pairs: normal, fine (Shift), then coarse (Ctrl). Maximise and Minimise
    // take Ctrl+Shift.
    std::vector<MenuItem> edit{
        MenuItem::Command(C::Copy, u"&Copy\tCtrl+C"),
        MenuItem::Command(C::Paste, u"&Paste\tCtrl+V"),
        MenuItem::Command(C::Undo, u"U&ndo\tCtrl+Z"),
        MenuItem::Command(C::NudgeUp, u"Nudge &Up Cells\tPage Up"),
        MenuItem::Command(C::NudgeDown, u"Nudge &Down Cells\tPage Down"),
        MenuItem::Command(C::NudgeUpFine, u"Nudge Up C&ells (Fine)\tShift+Page Up"),
        MenuItem::Command(C::NudgeDownFine, u"Nudge Down Cells (&Fine)\tShift+Page Down"),
        MenuItem::Command(C::NudgeUpCoarse, u"Nudge Up Cells (Coa&rse)\tCtrl+Page Up"),
        MenuItem::Command(C::NudgeDownCoarse, u"Nudge Down Cells (Coar&se)\tCtrl+Page Down"),
        MenuItem::Command(C::Maximise, u"M&aximise Cells\tCtrl+Shift+Page Up"),
        MenuItem::Command(C::Minimise, u"M&inimise Cells\tCtrl+Shift+Page Down"),
    };
    std::vector<MenuItem> location{
        MenuItem::Command(C::GotoStartOfLine, u"Goto &Start of Line\tHome"),
        MenuItem::Command(C::GotoEndOfLine, u"Goto &End of Line\tEnd"),
        MenuItem::Command(C::GotoFirstCell, u"Goto &First Cell\tCtrl+Home"),
        MenuItem::Command(C::GotoLastCell, u"Goto &Last Cell\tCtrl+End"),
    };
    // Only the first three axis items have shortcuts.
    std::vector<MenuItem> axisIndexing{
        MenuItem::Command(C::ChangeAxisValueOfLine, u"&Change Axis Value of Line\tCtrl+I"),
        MenuItem::Command(C::InsertAxisLine, u"&Insert Axis Line\tInsert"),
        MenuItem::Command(C::DeleteAxisLine, u"&Delete Axis Line\tDelete"),
        MenuItem::Command(C::ShowHorizontalAxisIndexed, u"Show &Horizontal Axis as Indexed"),
        MenuItem::Command(C::ShowVerticalAxisIndexed, u"Show &Vertical Axis Line as Indexed"),
    };
    // The command items come first, then a separator, then the four submenus. GraphDisplayLimits
    // has no '&' mnemonic, and ViewImportedCellData has no shortcut.
    std::vector<MenuItem> options{
        MenuItem::Command(C::ToggleRowColumnView, u"&Toggle Row/Column View\tF2"),
        MenuItem::Command(C::ClearTaggedCells, u"&Clear Tagged Cells\tF3"),
        MenuItem::Command(C::CycleSheetGraphPosition, u"C&ycle Sheet/Graph Position\tF6"),
        MenuItem::Command(C::Interpolate, u"&Interpolate\tF8"),
        MenuItem::Command(C::TagCell, u"T&ag Cell\tF9"),
        MenuItem::Command(C::CycleDisplayLines, u"Cycle &Display Lines\tShift+F2"),
        MenuItem::Command(C::Graph3DMode, u"&3D Graph Mode\tShift+F3"),
        MenuItem::Command(C::GraphDisplayLimits, u"Graph Display Limits...\tShift+F5"),
        MenuItem::Command(C::BigMapMode, u"&BigMap Mode\tShift+F6"),
        MenuItem::Command(C::CycleSpreadsheetFormat, u"Cycle &Spreadsheet Format\tShift+F7"),
        MenuItem::Command(C::ViewImportedCellData, u"&View Imported Cell Data"),
        MenuItem::Separator(),
        MenuItem::Popup(u"Se&lection", std::move(selection)),
        MenuItem::Popup(u"&Edit", std::move(edit)),
        MenuItem::Popup(u"&Location", std::move(location)),
        MenuItem::Popup(u"A&xis Indexing", std::move(axisIndexing)),
    };
    // Nothing else is added at the top level, so menu.items[0] is the only way to reach the
    // commands.
    platform::Menu menu;
    menu.items.push_back(MenuItem::Popup(u"Options", std::move(options)));
    return menu;
}

} // namespace zrk
