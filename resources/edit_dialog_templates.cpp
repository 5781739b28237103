/*
 * Builds the five editing dialog templates, with sizes and positions in dialog units. MakeDialog
 * fills the id, caption, size and item list of a template. MakeNotice wraps MakeDialog for the two
 * 190 × 52 refusals, each a label and an OK button. The Insert and Delete dialogs are the same
 * size and use the same item ids, but they stack those items in a different order.
 */
#include "edit_dialog_templates.h"

#include "platform/codes.h"

namespace zrk {

namespace {

using platform::DialogItem;
using Kind = platform::DialogItemKind;
namespace I = LineDialogItem;
// The id for items that are never addressed, such as fixed labels.
constexpr int32_t kStatic = -1;
// The button ids are the dialog results, so the value a dialog returns is the id of the button
// that closed it.
constexpr int32_t kFirstButton = platform::DialogResult::Ok;
constexpr int32_t kCancelButton = platform::DialogResult::Cancel;

// The sentence that the Insert and Delete explanations share. It ends in a space so that each
// dialog can append the rest of its sentence directly.
constexpr char16_t kFixedLines[] =
    u"Because there can only be a fixed number of rows and columns on a map you must also ";

// The caption and item list are moved into the template, so the caller's temporaries are not
// copied.
platform::DialogTemplate MakeDialog(int32_t id, std::u16string caption, int32_t width,
                                    int32_t height, std::vector<DialogItem> items) {
    platform::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = std::move(caption);
    dialog.size = {width, height};
    dialog.items = std::move(items);
    return dialog;
}

// A refusal with one line of text and an OK button.
platform::DialogTemplate MakeNotice(int32_t id, std::u16string caption, std::u16string text) {
    // The label spans x 7 to 183, leaving a 7-unit margin on both sides of the 190-unit width. The
    // OK button sits at (190 − 50) / 2 = 70, which centres it.
    return MakeDialog(
        id, std::move(caption), 190, 52,
        {
            DialogItem::Make(kStatic, Kind::Label, std::move(text), 7, 7, 176, 18),
            DialogItem::Make(kFirstButton, Kind::DefaultButton, u"OK", 70, 31, 50, 14),
        });
}

} // namespace

platform::DialogTemplate LoadRangeDialogTemplate() {
    // The two 55-unit buttons span x 65 to 185, which leaves 65 units on each side of the 250-unit
    // width.
    return MakeDialog(
        kRangeDialogId, u"Value Out-Of-Range", 250, 86,
        {
            DialogItem::Make(
                kStatic, Kind::Label,
                u"THIS OPERATION SETS ONE OR MORE MAP VALUES OUTSIDE OF THEIR VALID RANGE.", 7, 7,
                236, 18),
            DialogItem::Make(kStatic, Kind::Label,
                             u"Click Proceed <or press Enter> to clip these values to their "
                             u"minimum/maximum values. Click Cancel <or press Escape> to cancel "
                             u"the operation",
                             7, 30, 236, 26),
            DialogItem::Make(kFirstButton, Kind::DefaultButton, u"Proceed", 65, 64, 55, 14),
            DialogItem::Make(kCancelButton, Kind::Button, u"Cancel", 130, 64, 55, 14),
        });
}

// In this dialog the new-value row comes before the line list. The value label sits 2 units below
// the edit's top (34 against 32) so that their text lines up. Limits starts at 136, which is the
// edit's right edge at 130 plus a 6-unit gap. The buttons share the y of 102 with the Delete
// dialog.
platform::DialogTemplate LoadInsertDialogTemplate() {
    return MakeDialog(
        kInsertDialogId, u"Insert Map Line", 260, 124,
        {
            DialogItem::Make(kStatic, Kind::Label,
                             u"You have chosen to insert a line of data after the line:", 7, 7, 246,
                             9),
            DialogItem::Make(I::LineLabel, Kind::Label, u"", 7, 18, 246, 9),
            DialogItem::Make(kStatic, Kind::Label, u"New line value:", 7, 34, 60, 9),
            DialogItem::Make(I::NewValue, Kind::Edit, u"", 70, 32, 60, 13),
            DialogItem::Make(I::Limits, Kind::Label, u"", 136, 34, 117, 9),
            DialogItem::Make(kStatic, Kind::Label,
                             std::u16string(kFixedLines) +
                                 u"choose an existing line to delete. ALL DATA IN THIS LINE "
                                 u"WILL BE LOST.",
                             7, 52, 246, 26),
            DialogItem::Make(I::LineList, Kind::DropDownList, u"", 7, 80, 246, 80),
            DialogItem::Make(kFirstButton, Kind::DefaultButton, u"Insert", 140, 102, 50, 14),
            DialogItem::Make(kCancelButton, Kind::Button, u"Cancel", 196, 102, 50, 14),
        });
}

// This dialog uses the same item ids as Insert, but the line list comes first, under the text
// asking where the new line goes. The new-value row follows it at y 82 to 84.
platform::DialogTemplate LoadDeleteDialogTemplate() {
    return MakeDialog(
        kDeleteDialogId, u"Delete Map Line", 260, 124,
        {
            DialogItem::Make(kStatic, Kind::Label,
                             u"You have chosen to DELETE the following line of data:", 7, 7, 246,
                             9),
            DialogItem::Make(I::LineLabel, Kind::Label, u"", 7, 18, 246, 9),
            DialogItem::Make(kStatic, Kind::Label,
                             std::u16string(kFixedLines) +
                                 u"insert a new line. Choose an existing line to insert the new "
                                 u"line after:",
                             7, 34, 246, 26),
            DialogItem::Make(I::LineList, Kind::DropDownList, u"", 7, 62, 246, 80),
            DialogItem::Make(kStatic, Kind::Label, u"New line value:", 7, 84, 60, 9),
            DialogItem::Make(I::NewValue, Kind::Edit, u"", 70, 82, 60, 13),
            DialogItem::Make(I::Limits, Kind::Label, u"", 136, 84, 117, 9),
            DialogItem::Make(kFirstButton, Kind::DefaultButton, u"Delete", 140, 102, 50, 14),
            DialogItem::Make(kCancelButton, Kind::Button, u"Cancel", 196, 102, 50, 14),
        });
}

// Both notices share MakeNotice's layout and differ only in id, caption and text.
platform::DialogTemplate LoadInvalidIndexDialogTemplate() {
    return MakeNotice(kInvalidIndexDialogId, u"Invalid Index",
                      u"Values for map indexes must fall between the neighbouring values.");
}

platform::DialogTemplate LoadInvalidValueDialogTemplate() {
    return MakeNotice(kInvalidValueDialogId, u"Invalid Value", u"Index value out of range.");
}

} // namespace zrk
