// QtDialog: a modal QDialog built from a DialogTemplate and driven by its DialogHandler, as
// the original platform ran a dialog from its template.
//
// Layout. Template rectangles are dialog units. As the original platform does, one horizontal
// unit is a quarter and one vertical unit an eighth of the template font's base units: the
// average character width ((width of "A".."Z" "a".."z" / 26 + 1) / 2) and the line height.
// x, y, width and height each convert with MulDiv rounding. "MS Sans Serif" and "MS Shell Dlg"
// templates are drawn and measured in Arial (Liberation Sans, as the drawing backend); at
// 8 points that gives base units of 6 × 12 pixels.
//
// Items: static texts (word-wrapped, '&' shown as the original shows a mnemonic), group boxes
// (beneath the items they frame), edit fields, read-only multi-line texts, push buttons (the
// template's default button is the default), check boxes, radio buttons (a run of consecutive
// ones is one group), drop-down lists (as high as one line; the template height is the list's),
// list boxes, and pictures: a bitmap item shows the control's bitmap that its text names by
// decimal id (zrk::LoadBitmap), else the bitmap the dialog is given; an icon item the icon the
// dialog is given, else the bitmap its text names.
//
// Keys: Enter presses the focused push button, else the default button, else sends OK (id 1)
// to OnCommand; Escape and the close box send Cancel (id 2) to OnCommand. A click on any button
// sends its id to OnCommand (a check box or radio button has changed its check first); a user's
// choice in a list calls OnSelectionChange. Nothing a handler does through DialogContext calls
// the handler back.
#pragma once

#include "platform/dialog.h"

#include <QDialog>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace platform {

class QtDialog final : public QDialog, public DialogContext {
public:
    struct Pictures {
        QPixmap icon;   // the control's icon (DialogItemKind::Icon)
        QPixmap bitmap; // the control's bitmap (DialogItemKind::Bitmap)
    };

    QtDialog(QWidget* owner, const DialogTemplate& dialog, DialogHandler& handler,
             const Pictures& pictures = {});

    // Shows a dialog modally, owned by `owner` (may be null), and returns its result.
    static int32_t Run(QWidget* owner, const DialogTemplate& dialog, DialogHandler& handler,
                       const Pictures& pictures = {});

    // OnInit, then (unless it ended the dialog) the dialog modally. The result given to
    // EndDialog, or DialogResult::Cancel when the dialog closed otherwise.
    int32_t Exec();

    // The base units of a dialog font and the conversion of a rectangle in dialog units.
    static QSize BaseUnits(const QFont& font);
    static QRect ToPixels(const Rect& dialogUnits, QSize baseUnits);
    static QFont TemplateFont(const DialogTemplate& dialog);

    // The widget of item `id` (the first item with that id), or null.
    QWidget* Item(int32_t id) const;
    bool InitResult() const { return m_initResult; }

    // DialogContext
    std::u16string GetItemText(int32_t id) const override;
    void SetItemText(int32_t id, std::u16string_view text) override;
    void EnableItem(int32_t id, bool enabled) override;
    bool IsItemEnabled(int32_t id) const override;
    void SetFocusItem(int32_t id, bool selectAll) override;
    void ClearList(int32_t id) override;
    void AddListEntry(int32_t id, std::u16string_view text) override;
    void SetListSelection(int32_t id, int32_t index) override;
    int32_t GetListSelection(int32_t id) const override;
    void CheckItem(int32_t id, bool checked) override;
    bool IsItemChecked(int32_t id) const override;
    int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                       uint32_t style) override;
    void EndDialog(int32_t result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct ItemWidget {
        DialogItemKind kind = DialogItemKind::Label;
        QWidget* widget = nullptr;
        QString text; // labels and pictures: the text as given, '&' included
    };

    QWidget* CreateItem(const DialogItem& item, QSize base, const Pictures& pictures);
    void ConnectItem(const DialogItem& item, QWidget* widget);
    void GroupRadioButtons(const std::vector<QWidget*>& widgets);
    void FocusFirstItem();
    void PressDefault();
    const ItemWidget* Find(int32_t id) const;

    const DialogTemplate& m_template;
    DialogHandler& m_handler;
    std::map<int32_t, ItemWidget> m_items;
    QWidget* m_defaultButton = nullptr;
    std::optional<int32_t> m_result;
    bool m_running = false;
    bool m_focusChosen = false;
    bool m_initResult = false;
};

} // namespace platform
