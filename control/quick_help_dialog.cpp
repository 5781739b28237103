/*
 * Holds the key-map text and a modal dialog handler that shows it. The constructor loads the
 * dialog template once, and DoModal gives that template and this handler to the control site,
 * which runs the dialog. OnInit then puts the help text into the dialog's text item. The handler
 * keeps no state besides the template, and the text is a static string shared by all handlers.
 */
#include "quick_help_dialog.h"

#include "resources/quick_help_dialog_template.h"

namespace zrk {

// The key map as a user meets it: what each key does in the spreadsheet and the graph, the
// mouse, the typed-entry operations and what changes while the host maps. One line a row: the
// key, a tab, what it does (the dialog lays such lines out as a table); headings and prose
// without a tab.
const std::u16string_view CQuickHelpDialog::kHelpText =
    u"CURSOR AND SELECTION\r\n"
    u"Arrows\tmove the cursor\r\n"
    u"Shift+arrows\tselect from where the cursor was when Shift went down; let go of Shift and the "
    u"next Shift+arrow starts again from the cursor\r\n"
    u"Home, End\tstart or end of the cursor's line\r\n"
    u"Ctrl+Home, Ctrl+End\tfirst or last cell\r\n"
    u"Ctrl+A\tselect all cells\r\n"
    u"Ctrl+Q, Ctrl+W\tselect to the start or the end of the line\r\n"
    u"Ctrl+E\tselect the whole line\r\n"
    u"Escape\tdeselect\r\n"
    u"\r\n"
    u"CHANGING VALUES (the selected cells)\r\n"
    u"Page Up, Page Down\tnudge up or down by the smallest step: one unit of the last decimal "
    u"shown (one count in a one-byte cell)\r\n"
    u"Shift+Page Up, Down\tnudge ten times as far (1 per cent of the range in a one-byte cell)\r\n"
    u"Ctrl+Page Up, Down\tnudge a hundred times as far (10 per cent in a one-byte cell)\r\n"
    u"Ctrl+Shift+Page Up, Down\tset to the graph's upper or lower value limit (Shift+F5), or "
    u"without a graph to the maximum or the minimum\r\n"
    u"F12, F11\tnudge up or down as Page Up, Page Down\r\n"
    u"F8\tinterpolate the selection, or between the tagged cells\r\n"
    u"F9\ttag or untag the cursor cell\r\n"
    u"F3\tclear the tagged cells\r\n"
    u"Ctrl+C\tcopy the selection\r\n"
    u"Ctrl+V\tpaste at the cursor\r\n"
    u"Ctrl+Z\tundo the last change\r\n"
    u"A nudge that would take any selected cell past its limits changes nothing.\r\n"
    u"\r\n"
    u"TYPING INTO A CELL\r\n"
    u"A digit or one of - + = . % # ; ^ * / opens the entry; Enter applies it to the selected "
    u"cells, Escape cancels.\r\n"
    u"12.5\tset to 12.5\r\n"
    u"=-3\tset to -3\r\n"
    u"+2, -2\tadd or subtract 2\r\n"
    u"+%5, -%5\tadd or subtract 5 per cent\r\n"
    u"*1.1, /2\tmultiply or divide\r\n"
    u"%90\tset to 90 per cent of the value\r\n"
    u"#D12, #HC, #B1100\tset the raw value (decimal, hexadecimal, binary)\r\n"
    u"^S3, ^R3\tset or clear bit 3 of the raw value\r\n"
    u";text\tset from one of the parameter's value texts\r\n"
    u"\r\n"
    u"AXES\r\n"
    u"Ctrl+I\tchange the axis value of the cursor's line\r\n"
    u"Insert, Delete\tinsert or delete an axis line\r\n"
    u"\r\n"
    u"VIEW\r\n"
    u"F2\ttoggle row and column view\r\n"
    u"Shift+F2\tcycle the lines shown in the graph\r\n"
    u"Shift+F3\t3D graph on or off\r\n"
    u"Shift+F5\tgraph viewing limits\r\n"
    u"F6\tcycle the graph and sheet positions\r\n"
    u"Shift+F6\tBigMap on or off\r\n"
    u"Shift+F7\tcycle the sheet format: value, decimal, hexadecimal, binary\r\n"
    u"[, ]\tmove the split between graph and sheet\r\n"
    u"\r\n"
    u"MOUSE\r\n"
    u"Sheet\tclick or drag to select; double click a cell to type into it, an axis heading to "
    u"change its value; right click for the cell, selection and view menus\r\n"
    u"Graph\thover to read values; click to choose a cell; drag with the left button to move the "
    u"selected values, with the right button to select along the line\r\n"
    u"\r\n"
    u"WHILE MAPPING\r\n"
    u"The cursor follows the engine's operating point and the cells around it are shaded. The "
    u"cursor keys, typing, the axis keys and the mouse are off; the application may take over Page "
    u"Up, Page Down, F11 and F12.\r\n";

// The template is loaded while the handler is built, so DoModal needs no further loading and
// Template() can be inspected without a site or a running dialog.
CQuickHelpDialog::CQuickHelpDialog() : m_template(LoadQuickHelpDialog()) {}

// Sets the whole help text as one item. The CR LF line ends are kept, so a multi-line box breaks
// lines where the text does and tab-separated rows keep their tabs.
bool CQuickHelpDialog::OnInit(platform::DialogContext& dialog) {
    dialog.SetItemText(QuickHelpDialogItem::HelpText, kHelpText);
    return true;
}

// The handler is passed by reference so the site can call OnInit on this object. The dialog's
// result comes straight from RunModalDialog, unchanged.
int32_t CQuickHelpDialog::DoModal(platform::ControlSite& site) {
    return site.RunModalDialog(m_template, *this);
}

} // namespace zrk
