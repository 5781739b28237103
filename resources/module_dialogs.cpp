/*
 * Supplies the module's strings and its two own dialogs. LoadModuleString is the single source of
 * the three names, and both templates take their captions from it.
 */
#include "module_dialogs.h"

#include "platform/codes.h"

namespace zrk {

using platform::DialogItem;
using platform::DialogItemKind;

// An id not listed here returns an empty string rather than failing. String 2, the property page
// type name, is not used by either template in this file.
std::u16string LoadModuleString(int32_t id) {
    switch (id) {
    case kControlTypeNameString:
        return u"ZRKAXMapEditor Control";
    case kPropertyPageTypeNameString:
        return u"ZRKAXMapEditor Property Page";
    case kPropertyPageCaptionString:
        return u"General";
    default:
        return {};
    }
}

platform::DialogTemplate LoadAboutBoxTemplate() {
    platform::DialogTemplate dialog;
    dialog.id = kAboutBoxDialogId;
    // The caption is built from string 1, giving "About ZRKAXMapEditor Control".
    dialog.caption = u"About " + LoadModuleString(kControlTypeNameString);
    dialog.size = {234, 47};
    // The OK button spans x 177 to 227, which leaves 7 units at the right edge of the 234-unit
    // width, the same margin the Icon item keeps at the left.
    dialog.items = {
        DialogItem::Make(-1, DialogItemKind::Icon, u"", 10, 10, 21, 20),
        DialogItem::Make(-1, DialogItemKind::Label, u"ZRKAXMapEditor Control, Version 2.0", 40, 10,
                         130, 8),
        DialogItem::Make(-1, DialogItemKind::Label, u"2D/3D Engine map viewer/editor.", 40, 25, 130,
                         8),
        DialogItem::Make(platform::DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", 177, 7,
                         50, 14),
    };
    return dialog;
}

platform::DialogTemplate LoadPropertyPageTemplate() {
    platform::DialogTemplate dialog;
    dialog.id = kPropertyPageDialogId;
    // The caption is string 200, "General".
    dialog.caption = LoadModuleString(kPropertyPageCaptionString);
    dialog.size = {250, 62};
    dialog.items = {
        DialogItem::Make(-1, DialogItemKind::Label,
                         u"The map editor control keeps no properties of its own: the host "
                         u"describes every map it shows.",
                         13, 23, 224, 16),
    };
    return dialog;
}

} // namespace zrk
