/*
 * Builds the two log-import failure dialogs. Both start with the same bitmap item and end with a
 * centred OK button, made by the two helpers below.
 */
#include "log_file_dialogs.h"

#include "resource_bitmap.h"

#include "platform/codes.h"

namespace zrk {

namespace {

using platform::DialogItem;
using platform::DialogItemKind;

// The bitmap at the top left: 32 pixels are about 21 × 20 dialog units in the 8-point font.
DialogItem LogFileBitmap() {
    // BitmapItemText turns kLogFileBitmapId into the decimal text "142". LoadBitmap(itemText)
    // later parses that text back to 142 and finds the picture.
    return DialogItem::Make(-1, DialogItemKind::Bitmap, BitmapItemText(kLogFileBitmapId), 7, 7, 21,
                            20);
}

// The OK button's id is DialogResult::Ok, so pressing it closes the dialog with that result.
DialogItem OkButton(int32_t x, int32_t y) {
    return DialogItem::Make(platform::DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", x, y,
                            50, 14);
}

} // namespace

// The OK button at x 60 is centred: (170 − 50) / 2 = 60.
platform::DialogTemplate LoadBadLogFileDialog() {
    platform::DialogTemplate dialog;
    dialog.id = kBadLogFileDialogId;
    dialog.caption = u"Bad Log File";
    dialog.size = {170, 56};
    dialog.items = {
        LogFileBitmap(),
        DialogItem::Make(-1, DialogItemKind::Label, u"COULDN'T OPEN LOG FILE", 38, 13, 125, 8),
        OkButton(60, 35),
    };
    return dialog;
}

// The OK button at x 73 is centred: (196 − 50) / 2 = 73. The second label is 18 units tall so that
// its sentence can wrap onto two lines.
platform::DialogTemplate LoadVersion4LogFileDialog() {
    platform::DialogTemplate dialog;
    dialog.id = kVersion4LogFileDialogId;
    dialog.caption = u"Torvane 4 Log File";
    dialog.size = {196, 72};
    dialog.items = {
        LogFileBitmap(),
        DialogItem::Make(-1, DialogItemKind::Label, u"VERSION 4 LOG FILE", 38, 8, 150, 8),
        DialogItem::Make(-1, DialogItemKind::Label,
                         u"Sorry, Torvane 5 can't work with version 4 type log files.", 38, 22, 150,
                         18),
        OkButton(73, 51),
    };
    return dialog;
}

} // namespace zrk
