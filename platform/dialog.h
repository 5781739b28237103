// Dialogs: a template (pure data, in dialog units) plus a handler class with init, command and
// selection-change callbacks. The backend builds the real dialog from the template and calls
// the handler; the handler reads and writes items by id through DialogContext.
//
// Default behaviour of a DialogHandler: Enter presses the default button, Escape and the close
// box send DialogResult::Cancel; OnCommand ends the dialog with DialogResult::Ok for id 1 and
// DialogResult::Cancel for id 2 unless a handler overrides it.
#pragma once

#include "geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DialogItemKind {
    Label, // static text
    GroupBox,
    Edit,          // single-line edit field
    MultiLineEdit, // read-only multi-line text with scroll bars
    Button,
    DefaultButton,
    DropDownList, // combo box with a drop-down list, no typing
    Icon,         // the control's icon
    Bitmap,       // the control's bitmap
    CheckBox,     // toggles itself when clicked, then OnCommand
    RadioButton,  // consecutive radio buttons form one group; a click checks one of them
    ListBox,      // single-selection list, always open
};

struct DialogItem {
    int32_t id = -1; // -1: a static item nobody addresses
    DialogItemKind kind = DialogItemKind::Label;
    std::u16string text;
    Rect bounds; // dialog units: left, top, right, bottom (built from x, y, w, h)

    static DialogItem Make(int32_t id, DialogItemKind kind, std::u16string text, int32_t x,
                           int32_t y, int32_t w, int32_t h) {
        return {id, kind, std::move(text), Rect{x, y, x + w, y + h}};
    }
};

struct DialogTemplate {
    int32_t id = 0;
    std::u16string caption;
    Size size; // dialog units
    std::u16string fontFace = u"MS Sans Serif";
    int32_t fontPoints = 8;
    std::vector<DialogItem> items;

    const DialogItem* Find(int32_t itemId) const {
        for (const auto& item : items)
            if (item.id == itemId)
                return &item;
        return nullptr;
    }
    // The ids of the radio buttons in the group of `radioId` (the run of consecutive radio
    // items holding it), in template order; empty when `radioId` is no radio button.
    std::vector<int32_t> RadioGroup(int32_t radioId) const;
};

// What a handler may do with the running dialog.
class DialogContext {
public:
    virtual ~DialogContext() = default;
    virtual std::u16string GetItemText(int32_t id) const = 0;
    virtual void SetItemText(int32_t id, std::u16string_view text) = 0;
    virtual void EnableItem(int32_t id, bool enabled) = 0;
    virtual bool IsItemEnabled(int32_t id) const = 0;
    virtual void SetFocusItem(int32_t id, bool selectAll) = 0;
    // Drop-down lists and list boxes.
    virtual void ClearList(int32_t id) = 0;
    virtual void AddListEntry(int32_t id, std::u16string_view text) = 0;
    virtual void SetListSelection(int32_t id, int32_t index) = 0; // -1: none
    virtual int32_t GetListSelection(int32_t id) const = 0;       // -1: none
    // Check boxes and radio buttons (checking a radio button clears the rest of its group).
    // A context whose dialogs hold no such items may keep these defaults.
    virtual void CheckItem(int32_t /*id*/, bool /*checked*/) {}
    virtual bool IsItemChecked(int32_t /*id*/) const { return false; }
    // A message box owned by the dialog; returns the button pressed.
    virtual int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                               uint32_t style) = 0;
    virtual void EndDialog(int32_t result) = 0;
};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // Returns false when the dialog could not be filled (the original's OnInitDialog result).
    virtual bool OnInit(DialogContext&) { return true; }
    virtual void OnCommand(DialogContext& dialog, int32_t id);
    virtual void OnSelectionChange(DialogContext&, int32_t /*id*/) {}
};

} // namespace platform
