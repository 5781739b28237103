/*
 * Builds template 212 as plain data: a caption, a size in dialog units and a list of items, each
 * made from an id, a kind, a text and a position and size. Group boxes and fixed labels all share
 * one id, so only the six edit fields, their six unit labels and the three buttons can be told
 * apart. The unit labels and edit fields start with empty text.
 */
#include "view_dialog_template.h"

#include "platform/codes.h"

namespace zrk {

platform::DialogTemplate LoadViewDialogTemplate() {
    using platform::DialogItem;
    using Kind = platform::DialogItemKind;
    namespace I = ViewDialogItem;
    // Every group box and fixed label takes this one id; since none can be told from another, none
    // of them can be reached alone.
    constexpr int32_t kStatic = -1;

    platform::DialogTemplate dialog;
    dialog.id = kViewDialogId;
    dialog.caption = u"Graph Viewing Limits";
    dialog.size = {197, 241};
    // Each axis takes a group box 60 units below the one before (at 15, 75 and 135), holding a
    // Minimum and a Maximum row. OK and Cancel carry the standard result ids, and the last row
    // ends at 229, inside the height of 241.
    dialog.items = {
        DialogItem::Make(kStatic, Kind::GroupBox, u"Horizontal Axis", 5, 15, 180, 50),
        DialogItem::Make(kStatic, Kind::Label, u"Minimum", 15, 30, 40, 10),
        DialogItem::Make(I::HorizontalMinimum, Kind::Edit, u"", 70, 25, 50, 15),
        DialogItem::Make(I::HorizontalMinimumUnits, Kind::Label, u"", 126, 30, 40, 10),
        DialogItem::Make(kStatic, Kind::Label, u"Maximum", 15, 45, 40, 10),
        DialogItem::Make(I::HorizontalMaximum, Kind::Edit, u"", 70, 46, 50, 15),
        DialogItem::Make(I::HorizontalMaximumUnits, Kind::Label, u"", 126, 50, 40, 10),
        DialogItem::Make(kStatic, Kind::GroupBox, u"Vertical Axis", 5, 75, 180, 50),
        DialogItem::Make(kStatic, Kind::Label, u"Minimum", 15, 90, 40, 10),
        DialogItem::Make(I::VerticalMinimum, Kind::Edit, u"", 70, 85, 50, 15),
        DialogItem::Make(I::VerticalMinimumUnits, Kind::Label, u"", 125, 90, 40, 10),
        DialogItem::Make(kStatic, Kind::Label, u"Maximum", 15, 105, 40, 10),
        DialogItem::Make(I::VerticalMaximum, Kind::Edit, u"", 70, 105, 50, 15),
        DialogItem::Make(I::VerticalMaximumUnits, Kind::Label, u"", 125, 110, 40, 10),
        DialogItem::Make(kStatic, Kind::GroupBox, u"Depth (output) Axis", 5, 135, 180, 50),
        DialogItem::Make(kStatic, Kind::Label, u"Minimum", 15, 150, 40, 10),
        DialogItem::Make(I::DepthMinimum, Kind::Edit, u"", 70, 145, 50, 15),
        DialogItem::Make(I::DepthMinimumUnits, Kind::Label, u"", 125, 145, 40, 15),
        DialogItem::Make(kStatic, Kind::Label, u"Maximum", 15, 165, 40, 10),
        DialogItem::Make(I::DepthMaximum, Kind::Edit, u"", 70, 166, 50, 15),
        DialogItem::Make(I::DepthMaximumUnits, Kind::Label, u"", 125, 166, 40, 15),
        DialogItem::Make(I::RestoreDefaults, Kind::Button, u"Restore Defaults", 80, 195, 105, 15),
        DialogItem::Make(platform::DialogResult::Ok, Kind::DefaultButton, u"OK", 80, 215, 50, 14),
        DialogItem::Make(platform::DialogResult::Cancel, Kind::Button, u"Cancel", 135, 215, 50, 14),
    };
    return dialog;
}

} // namespace zrk
