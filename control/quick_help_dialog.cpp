#include "quick_help_dialog.h"

#include "resources/quick_help_dialog_template.h"

namespace zrk {

// The key map as a user meets it: what each key does in the spreadsheet and the graph, the
// mouse, the typed-entry operations and what changes while the host maps.
const std::u16string_view CQuickHelpDialog::kHelpText =
    u"CURSOR AND SELECTION\r\n"
    u"Arrows\t\tmove the cursor; with Shift, extend the selection\r\n"
    u"Home, End\t\tstart or end of the line; with Ctrl, first or last cell\r\n"
    u"Ctrl+A\t\tselect all cells\r\n"
    u"Ctrl+Q, Ctrl+W\tselect to the start or the end of the line\r\n"
    u"Ctrl+E\t\tselect the whole line\r\n"
    u"Escape\t\tdeselect\r\n"
    u"\r\n"
    u"CHANGING VALUES (the selected cells)\r\n"
    u"Page Up, Page Down\tnudge up or down\r\n"
    u"  with Shift\t\tfine nudge\r\n"
    u"  with Ctrl\t\tcoarse nudge\r\n"
    u"  with Ctrl+Shift\tmaximise or minimise\r\n"
    u"F12, F11\t\tnudge up or down\r\n"
    u"F8\t\tinterpolate the selection, or between tagged cells\r\n"
    u"F9\t\ttag or untag the cursor cell\r\n"
    u"F3\t\tclear the tagged cells\r\n"
    u"Ctrl+C, Ctrl+V\tcopy, paste at the cursor\r\n"
    u"Ctrl+Z\t\tundo the last change\r\n"
    u"\r\n"
    u"TYPING INTO A CELL (a digit or - + = . % # ; ^ * / starts it;\r\n"
    u"Enter applies it to the selected cells, Escape cancels)\r\n"
    u"12.5\t\tset to 12.5\r\n"
    u"=-3\t\tset to -3\r\n"
    u"+2, -2\t\tadd or subtract 2\r\n"
    u"+%5, -%5\t\tadd or subtract 5 per cent\r\n"
    u"*1.1, /2\t\tmultiply or divide\r\n"
    u"%90\t\tset to 90 per cent of the value\r\n"
    u"#D12, #HC, #B1100\tset the raw value (decimal, hexadecimal, binary)\r\n"
    u"^S3, ^R3\t\tset or clear bit 3 of the raw value\r\n"
    u";text\t\tset from one of the parameter's value texts\r\n"
    u"\r\n"
    u"AXES\r\n"
    u"Ctrl+I\t\tchange the axis value of the cursor's line\r\n"
    u"Insert, Delete\t\tinsert or delete an axis line\r\n"
    u"\r\n"
    u"VIEW\r\n"
    u"F2\t\ttoggle row and column view\r\n"
    u"Shift+F2\t\tcycle the lines shown in the graph\r\n"
    u"Shift+F3\t\t3D graph on or off\r\n"
    u"Shift+F5\t\tgraph viewing limits\r\n"
    u"F6\t\tcycle the graph and sheet positions\r\n"
    u"Shift+F6\t\tBigMap on or off\r\n"
    u"Shift+F7\t\tcycle the sheet format: value, decimal, hexadecimal, binary\r\n"
    u"[, ]\t\tmove the split between graph and sheet\r\n"
    u"\r\n"
    u"MOUSE\r\n"
    u"Sheet: click or drag to select; double click a cell to type, an axis\r\n"
    u"heading to change its value; right click for the cell, selection and\r\n"
    u"view menus.\r\n"
    u"Graph: hover to read values; click to choose a cell; drag with the\r\n"
    u"left button to move the selected values, with the right button to\r\n"
    u"select along the line.\r\n"
    u"\r\n"
    u"WHILE MAPPING\r\n"
    u"The cursor follows the engine's operating point and the cells around it\r\n"
    u"are shaded. The cursor keys, typing, the axis keys and the mouse are\r\n"
    u"off; the application may take over Page Up, Page Down, F11 and F12.\r\n";

CQuickHelpDialog::CQuickHelpDialog() : m_template(LoadQuickHelpDialog()) {}

bool CQuickHelpDialog::OnInit(platform::DialogContext& dialog) {
    dialog.SetItemText(QuickHelpDialogItem::HelpText, kHelpText);
    return true;
}

int32_t CQuickHelpDialog::DoModal(platform::ControlSite& site) {
    return site.RunModalDialog(m_template, *this);
}

} // namespace zrk
