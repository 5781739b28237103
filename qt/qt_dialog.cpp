/*
 * Builds and runs a modal dialog from a DialogTemplate. The constructor converts each item's
 * rectangle from dialog units to pixels, using base units measured from the template font. It
 * creates one widget per item, records the first widget for each non-negative id in m_items, wires
 * clicks and list choices to the DialogHandler, and groups runs of radio buttons. Exec calls
 * OnInit before the window shows, so a handler that ends the dialog there returns without any
 * event loop. Escape, Enter and the close box all go through the handler, and the window closes
 * only through EndDialog.
 */
#include "qt/qt_dialog.h"

#include "platform/codes.h"
#include "qt/qt_convert.h"
#include "qt/qt_font_cache.h"
#include "qt/qt_message_box.h"
#include "resources/resource_bitmap.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// a × b / c rounded half away from zero, as the original platform's MulDiv.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    // The product is taken in 64 bits so a × b cannot overflow before the division. Half the
    // divisor is added to the magnitude before dividing. Example: MulDiv(5, 6, 4) = (30 + 2) / 4 =
    // 8, and MulDiv(-5, 6, 4) = -((30 + 2) / 4) = -8.
    const int64_t product = int64_t(a) * b;
    const int64_t half = c / 2;
    return int32_t(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

// The dialog faces of the original platform, drawn with the faces the drawing backend uses.
constexpr std::array<const char16_t*, 3> kDialogFaces{u"MS Sans Serif", u"MS Shell Dlg",
                                                      u"MS Shell Dlg 2"};

// A static text shows '&' as the mnemonic mark of the next letter and "&&" as an ampersand.
QString StaticDisplayText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // On '&' the index moves to the next character, which is appended as it stands. So "&&"
        // yields one '&', "&File" yields "File", and a lone '&' at the end is dropped by the
        // break.
        if (text[i] == u'&' && ++i >= text.size())
            break;
        shown.append(text[i]);
    }
    return shown;
}

// Multi-line edit texts use CR LF line ends, as the original's edit control.
QString FromDialogLines(const QString& text) {
    // Only CR LF pairs are rewritten; a lone CR stays in the text.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToDialogLines(const QString& text) {
    // Every LF becomes CR LF, so text read back from a multi-line item always has CR LF line ends,
    // whichever form it was set with.
    return QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// A read-only text whose lines hold a tab reads as a two-column table: the text before a line's
// first tab is the key column, as wide as its widest entry, and what follows starts at that
// column and wraps under itself. Lines without a tab (headings, prose) run the whole width.
void SetTabbedText(QTextEdit& edit, const QString& text) {
    // setPlainText makes one block per '\n', so the lines measured here are the same as the blocks
    // formatted below.
    edit.setPlainText(text);
    const QFontMetricsF metrics(edit.font());
    qreal column = 0;
    for (const QString& line : text.split(u'\n'))
        if (const qsizetype tab = line.indexOf(u'\t'); tab >= 0)
            column = std::max(column, metrics.horizontalAdvance(line.left(tab)));
    // No tab in any line, or only empty key columns, leaves the text unformatted.
    if (column <= 0)
        return;
    // The width of "MM" is added as the gap between the columns, then the sum is rounded up to a
    // whole pixel. Example: a widest key of 40.3 px and a gap of 18 px put the column at 59 px.
    column = std::ceil(column + metrics.horizontalAdvance(QStringLiteral("MM")));
    QTextCursor cursor(edit.document());
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(u'\t'))
            continue;
        // A left margin of the column width plus an equal negative indent starts a line's first
        // row at the left edge and its wrapped rows at the column. The single tab stop moves the
        // text after the first tab to that column.
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(column);
        format.setTextIndent(-column);
        format.setTabPositions({QTextOption::Tab(column, QTextOption::LeftTab)});
        // The cursor is placed inside the block so that setBlockFormat changes that block only.
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

bool IsList(DialogItemKind kind) {
    return kind == DialogItemKind::DropDownList || kind == DialogItemKind::ListBox;
}

// The index of the first entry of a list that reads `text`, or -1.
int32_t EntryIndex(QWidget* w, const QString& text) {
    // Both list kinds match exactly and case-sensitively; any other widget gives -1.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (auto* list = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
    return -1;
}

bool IsCheckable(DialogItemKind kind) {
    return kind == DialogItemKind::CheckBox || kind == DialogItemKind::RadioButton;
}

// The control's bitmap that an item's text names, one pixel per bitmap pixel; null when the
// text names none.
QPixmap ResourcePicture(std::u16string_view itemText) {
    // Only the red, green and blue of each pixel are copied, into an opaque 32-bit image.
    const zrk::ResourceBitmap bitmap = zrk::LoadBitmap(itemText);
    if (bitmap.Empty())
        return {};
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const Colour c = bitmap.At(x, y);
            image.setPixel(x, y, qRgb(c.Red(), c.Green(), c.Blue()));
        }
    return QPixmap::fromImage(image);
}

// A bitmap item shows the bitmap its text names, else the dialog's bitmap; an icon item the
// dialog's icon, else the bitmap its text names.
QPixmap ItemPicture(const DialogItem& item, const QtDialog::Pictures& pictures) {
    // Every kind other than Icon takes the bitmap path. When neither source has a picture, the
    // result is a null pixmap.
    if (item.kind == DialogItemKind::Icon)
        return pictures.icon.isNull() ? ResourcePicture(item.text) : pictures.icon;
    const QPixmap named = ResourcePicture(item.text);
    return named.isNull() ? pictures.bitmap : named;
}

} // namespace

// The advance of the 52 letters is divided by 26 and then halved, rounding odd values up. Example:
// an advance of 312 px gives 312 / 26 = 12, and (12 + 1) / 2 = 6. The height is the font's line
// height.
QSize QtDialog::BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

// Position and size each convert on their own, so the right and bottom edges follow from the
// rounded width and height. With base units of 6 × 12, a left of 7 gives MulDiv(7, 6, 4) = 11 px
// and a height of 14 gives MulDiv(14, 12, 8) = 21 px.
QRect QtDialog::ToPixels(const Rect& dialogUnits, QSize base) {
    return QRect(MulDiv(dialogUnits.left, base.width(), 4),
                 MulDiv(dialogUnits.top, base.height(), 8),
                 MulDiv(dialogUnits.Width(), base.width(), 4),
                 MulDiv(dialogUnits.Height(), base.height(), 8));
}

QFont QtDialog::TemplateFont(const DialogTemplate& dialog) {
    // Any of the listed dialog faces, compared case-insensitively, is replaced by Arial; ToQFont
    // then maps Arial to Liberation Sans.
    Font font{dialog.fontFace, dialog.fontPoints * 10, false};
    for (const char16_t* face : kDialogFaces)
        if (ToQString(dialog.fontFace).compare(QString::fromUtf16(face), Qt::CaseInsensitive) == 0)
            font.face = u"Arial";
    return QtFontCache::ToQFont(font);
}

// m_template is kept by reference and read again by FocusFirstItem during Exec, so the template
// must outlive the dialog.
QtDialog::QtDialog(QWidget* owner, const DialogTemplate& dialog, DialogHandler& handler,
                   const Pictures& pictures)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_template(dialog), m_handler(handler) {
    setWindowTitle(ToQString(dialog.caption));
    const QFont font = TemplateFont(dialog);
    setFont(font);
    const QSize base = BaseUnits(font);
    // The template size converts with the same base units as the items; a fixed size keeps the
    // layout from being resized.
    setFixedSize(ToPixels(Rect{0, 0, dialog.size.width, dialog.size.height}, base).size());
    std::vector<QWidget*> widgets;
    for (const auto& item : dialog.items) {
        QWidget* widget = CreateItem(item, base, pictures);
        // Items with a negative id, and later items that repeat an id, still get a widget, signals
        // and radio grouping but no entry. DialogContext calls by id therefore reach only the
        // first item with that id.
        if (item.id >= 0 && !m_items.count(item.id))
            m_items[item.id] = ItemWidget{item.kind, widget, ToQString(item.text)};
        ConnectItem(item, widget);
        // Every widget is collected in template order, including those without an entry, so that
        // radio runs are split exactly where the template splits them.
        widgets.push_back(widget);
    }
    GroupRadioButtons(widgets);
}

QWidget* QtDialog::CreateItem(const DialogItem& item, QSize base, const Pictures& pictures) {
    const QString text = ToQString(item.text);
    QRect bounds = ToPixels(item.bounds, base);
    QWidget* widget = nullptr;
    switch (item.kind) {
    case DialogItemKind::Label: {
        // The widget shows the text with its mnemonic marks removed; the raw text is kept in
        // m_items for GetItemText.
        auto* label = new QLabel(StaticDisplayText(text), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    case DialogItemKind::GroupBox:
        widget = new QGroupBox(text, this);
        break;
    case DialogItemKind::Edit:
        widget = new QLineEdit(text, this);
        break;
    case DialogItemKind::MultiLineEdit: {
        auto* edit = new QTextEdit(this);
        // A multi-line item is always read-only. Its template text is converted to LF line ends
        // before the tab layout is applied.
        edit->setReadOnly(true);
        edit->setAcceptRichText(false);
        SetTabbedText(*edit, FromDialogLines(text));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        widget = edit;
        break;
    }
    case DialogItemKind::Button:
    case DialogItemKind::DefaultButton: {
        auto* button = new QPushButton(text, this);
        // Only the first DefaultButton becomes the default and m_defaultButton; any later one is
        // an ordinary push button.
        if (item.kind == DialogItemKind::DefaultButton && !m_defaultButton) {
            button->setDefault(true);
            m_defaultButton = button;
        }
        widget = button;
        break;
    }
    case DialogItemKind::CheckBox:
        widget = new QCheckBox(text, this);
        break;
    case DialogItemKind::RadioButton:
        widget = new QRadioButton(text, this);
        break;
    case DialogItemKind::DropDownList: {
        auto* list = new QComboBox(this);
        // The closed box takes its own hint height, so the template height meant for the open list
        // does not stretch it.
        bounds.setHeight(list->sizeHint().height());
        widget = list;
        break;
    }
    case DialogItemKind::ListBox: {
        auto* list = new QListWidget(this);
        // With single selection, the first selected item that GetItemText and GetListSelection
        // read is the only one.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        widget = list;
        break;
    }
    case DialogItemKind::Icon:
    case DialogItemKind::Bitmap: {
        // The picture sizes its item and sits at its top left, as originally; without a
        // picture the item stays empty.
        const QPixmap picture = ItemPicture(item, pictures);
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!picture.isNull()) {
            label->setPixmap(picture);
            // The template position is kept, but the size becomes the picture's device-independent
            // size, so the whole picture shows.
            bounds.setSize(picture.deviceIndependentSize().toSize());
        }
        widget = label;
        break;
    }
    }
    widget->setGeometry(bounds);
    if (item.kind == DialogItemKind::GroupBox)
        widget->lower(); // a frame around items, never over them
    return widget;
}

// The id is captured by value, so each lambda sends its own item's id, even for items that have no
// entry in m_items.
void QtDialog::ConnectItem(const DialogItem& item, QWidget* widget) {
    const int32_t id = item.id;
    // QAbstractButton covers push buttons, check boxes and radio buttons. clicked is emitted only
    // by user or click() presses, not by setChecked, so CheckItem never reaches the handler.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { m_handler.OnCommand(*this, id); });
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated fires only for a user's choice, not for setCurrentIndex.
        connect(combo, &QComboBox::activated, this,
                [this, id] { m_handler.OnSelectionChange(*this, id); });
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget))
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, id] { m_handler.OnSelectionChange(*this, id); });
}

// Each run of consecutive radio buttons in the template is one exclusive group.
void QtDialog::GroupRadioButtons(const std::vector<QWidget*>& widgets) {
    // Any widget that is not a radio button ends the current group. Example: radio, radio, label,
    // radio gives the groups {1, 2} and {4}. Each group is a child of the dialog, and a lone radio
    // button still gets its own group.
    QButtonGroup* group = nullptr;
    for (size_t i = 0; i < widgets.size(); ++i) {
        auto* radio = qobject_cast<QRadioButton*>(widgets[i]);
        if (!radio) {
            group = nullptr;
            continue;
        }
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(radio);
    }
}

int32_t QtDialog::Run(QWidget* owner, const DialogTemplate& dialog, DialogHandler& handler,
                      const Pictures& pictures) {
    // On the heap: an owner that goes while the dialog is open takes the dialog with it.
    QPointer<QtDialog> running = new QtDialog(owner, dialog, handler, pictures);
    // If the owner was destroyed during Exec, the QPointer is null here and deleting it does
    // nothing.
    const int32_t result = running->Exec();
    delete running;
    return result;
}

int32_t QtDialog::Exec() {
    // OnInit runs before the window shows, and its result is kept for InitResult. An EndDialog
    // call inside it only stores m_result, because m_running is still false, so the dialog is
    // never shown.
    m_initResult = m_handler.OnInit(*this);
    if (m_result)
        return *m_result;
    // Focus goes to the first focusable item only when the handler did not choose one with
    // SetFocusItem during OnInit.
    if (!m_focusChosen)
        FocusFirstItem();
    // From here, EndDialog ends the event loop through done().
    m_running = true;
    QPointer<QtDialog> alive(this);
    exec();
    // exec() can return after the dialog has been deleted, for example along with its owner; then
    // no member may be touched.
    if (!alive)
        return DialogResult::Cancel;
    m_running = false;
    // A loop that ended without EndDialog gives Cancel.
    return m_result.value_or(DialogResult::Cancel);
}

// The first item in template order that takes the focus, an edit field all selected.
void QtDialog::FocusFirstItem() {
    // The walk follows template order and looks each item up by id, so an item without its own
    // entry finds the first item with that id. Disabled widgets and widgets without Tab focus,
    // such as labels, are skipped. When none qualifies, the focus is left to Qt.
    for (const auto& item : m_template.items) {
        const ItemWidget* found = Find(item.id);
        if (!found || !found->widget->isEnabled() || !(found->widget->focusPolicy() & Qt::TabFocus))
            continue;
        SetFocusItem(item.id, true);
        return;
    }
}

const QtDialog::ItemWidget* QtDialog::Find(int32_t id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

QWidget* QtDialog::Item(int32_t id) const {
    const ItemWidget* item = Find(id);
    return item ? item->widget : nullptr;
}

// An unknown id gives an empty string.
std::u16string QtDialog::GetItemText(int32_t id) const {
    const ItemWidget* item = Find(id);
    if (!item)
        return {};
    QWidget* w = item->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return ToU16(edit->text());
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return ToU16(ToDialogLines(text->toPlainText()));
    // Buttons are tested before group boxes and lists; the widget kinds do not overlap, so each
    // widget matches one branch.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return ToU16(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return ToU16(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return ToU16(combo->currentText());
    // A list box gives the text of its selected entry, or an empty string when nothing is
    // selected.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? std::u16string() : ToU16(selected.front()->text());
    }
    // Labels and pictures give the stored text as it was given, '&' marks included, not the text
    // shown on screen.
    return ToU16(item->text);
}

void QtDialog::SetItemText(int32_t id, std::u16string_view text) {
    auto it = m_items.find(id);
    if (it == m_items.end())
        return;
    const QString value = ToQString(text);
    QWidget* w = it->second.widget;
    // Signals are blocked so that setting a text never calls the handler back.
    const QSignalBlocker blocker(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value);
    else if (auto* multiLine = qobject_cast<QTextEdit*>(w))
        SetTabbedText(*multiLine, FromDialogLines(value));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(value);
    else if (IsList(it->second.kind)) // a list's text is its entry of that text
        SetListSelection(id, EntryIndex(w, value));
    else if (auto* label = qobject_cast<QLabel*>(w);
             label && it->second.kind == DialogItemKind::Label)
        label->setText(StaticDisplayText(value));
    // The stored text is updated for every kind. For labels and pictures, it is what GetItemText
    // returns.
    it->second.text = value;
}

void QtDialog::EnableItem(int32_t id, bool enabled) {
    if (const ItemWidget* item = Find(id))
        item->widget->setEnabled(enabled);
}

bool QtDialog::IsItemEnabled(int32_t id) const {
    const ItemWidget* item = Find(id);
    // Items are direct children of the dialog, so this reflects only the item's own enabled flag,
    // even while the dialog itself is disabled.
    return item && item->widget->isEnabledTo(this);
}

void QtDialog::SetFocusItem(int32_t id, bool selectAll) {
    const ItemWidget* item = Find(id);
    if (!item)
        return;
    // Setting m_focusChosen tells Exec to keep this choice rather than focus the first item.
    m_focusChosen = true;
    item->widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(item->widget); edit && selectAll)
        edit->selectAll();
}

void QtDialog::ClearList(int32_t id) {
    const ItemWidget* item = Find(id);
    if (!item)
        return;
    // Blocking signals keeps the clearing from reporting a selection change.
    const QSignalBlocker blocker(item->widget);
    if (auto* combo = qobject_cast<QComboBox*>(item->widget))
        combo->clear();
    if (auto* list = qobject_cast<QListWidget*>(item->widget))
        list->clear();
}

void QtDialog::AddListEntry(int32_t id, std::u16string_view text) {
    const ItemWidget* item = Find(id);
    if (!item)
        return;
    const QSignalBlocker blocker(item->widget);
    if (auto* combo = qobject_cast<QComboBox*>(item->widget)) {
        // A drop-down list gets no selection from its first entry, as originally.
        const int current = combo->currentIndex();
        combo->addItem(ToQString(text));
        combo->setCurrentIndex(current);
    }
    if (auto* list = qobject_cast<QListWidget*>(item->widget))
        list->addItem(ToQString(text));
}

void QtDialog::SetListSelection(int32_t id, int32_t index) {
    const ItemWidget* item = Find(id);
    if (!item)
        return;
    const QSignalBlocker blocker(item->widget);
    if (auto* combo = qobject_cast<QComboBox*>(item->widget))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    if (auto* list = qobject_cast<QListWidget*>(item->widget)) {
        list->clearSelection();
        if (index >= 0 && index < list->count())
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

int32_t QtDialog::GetListSelection(int32_t id) const {
    const ItemWidget* item = Find(id);
    if (!item)
        return -1;
    if (auto* combo = qobject_cast<QComboBox*>(item->widget))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(item->widget)) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.front());
    }
    return -1;
}

void QtDialog::CheckItem(int32_t id, bool checked) {
    const ItemWidget* item = Find(id);
    if (!item || !IsCheckable(item->kind))
        return;
    // The cast holds because CreateItem builds these two kinds as QCheckBox and QRadioButton.
    auto* button = static_cast<QAbstractButton*>(item->widget);
    const QSignalBlocker blocker(button);
    // A group lets no radio button be cleared while it is exclusive.
    QButtonGroup* group = button->group();
    // Exclusivity is switched off only for this one unchecking and switched back on right after.
    if (group && !checked)
        group->setExclusive(false);
    button->setChecked(checked);
    if (group && !checked)
        group->setExclusive(true);
}

bool QtDialog::IsItemChecked(int32_t id) const {
    const ItemWidget* item = Find(id);
    return item && IsCheckable(item->kind) &&
           static_cast<QAbstractButton*>(item->widget)->isChecked();
}

int32_t QtDialog::MessageBox(std::u16string_view text, std::u16string_view caption,
                             uint32_t style) {
    // The dialog is passed as the parent of the message box.
    return QtMessageBox::Show(this, text, caption, style);
}

void QtDialog::EndDialog(int32_t result) {
    // The first call wins; every later call is ignored.
    if (m_result)
        return;
    m_result = result;
    // Inside OnInit only the result is stored, and Exec returns it without showing the window.
    if (m_running)
        QDialog::done(result);
}

void QtDialog::PressDefault() {
    // The order is: the focused enabled push button; else the template's default button; and only
    // when there is no default button, OK straight to the handler. A disabled default button does
    // nothing, and in that case OK is not sent.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (m_defaultButton) {
        if (m_defaultButton->isEnabled())
            static_cast<QPushButton*>(m_defaultButton)->click();
        return;
    }
    m_handler.OnCommand(*this, DialogResult::Ok);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is ignored so that the keypad's Enter counts as plain. Any other
    // modifier passes the key on to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Handling Enter and Escape here means QDialog's own handling of these keys never runs.
        event->accept();
        PressDefault();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the close box: the handler decides; the dialog closes only when it ends it.
void QtDialog::reject() {
    // QDialog::reject is not called, so the window stays open unless OnCommand calls EndDialog.
    m_handler.OnCommand(*this, DialogResult::Cancel);
}

} // namespace platform
