// Modal dialogs built from templates: layout in dialog units, items, keys, every DialogContext
// operation, and scripted interactions answered from a timer inside the modal loop.
#include "image_probe.h"
#include "modal_script.h"
#include "window_fixture.h"

#include "platform/codes.h"
#include "qt/qt_dialog.h"
#include "resources/log_file_dialogs.h"
#include "resources/resource_bitmap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// Ids that the tests use to look up items through Item and the DialogContext calls. They must stay
// distinct from each other and from DialogResult::Ok and Cancel, which the command lists below
// expect to be 1 and 2.
enum ItemId : int32_t {
    kMinimumEdit = 231,
    kUnitsLabel = 232,
    kMaximumEdit = 223,
    kRestore = 230,
    kLines = 240,
    kChoices = 241,
    kAbsolute = 242,
    kModeA = 243,
    kModeB = 244,
    kModeC = 245,
    kHelp = 246,
    kGroup = 247,
};

// A limits dialog in the shape of the system's: "MS Sans Serif" 8, labels, edits, a group box,
// a default OK button and Cancel, plus one item of every other kind.
DialogTemplate LimitsTemplate() {
    // Positions and sizes are in dialog units: x and width scale by a quarter of the base unit
    // width, y and height by an eighth of its height. Item rectangles are given as x, y, width,
    // height.
    DialogTemplate t;
    t.id = 212;
    t.caption = u"Graph Viewing Limits";
    t.size = {197, 241};
    t.items = {
        DialogItem::Make(kGroup, DialogItemKind::GroupBox, u"Horizontal Axis", 5, 15, 180, 50),
        DialogItem::Make(-1, DialogItemKind::Label, u"Minimum", 15, 30, 40, 10),
        DialogItem::Make(kMinimumEdit, DialogItemKind::Edit, u"", 70, 25, 50, 15),
        DialogItem::Make(kUnitsLabel, DialogItemKind::Label, u"", 126, 30, 40, 10),
        DialogItem::Make(-1, DialogItemKind::Label, u"Maximum", 15, 45, 40, 10),
        DialogItem::Make(kMaximumEdit, DialogItemKind::Edit, u"", 70, 46, 50, 15),
        DialogItem::Make(kLines, DialogItemKind::DropDownList, u"", 10, 70, 80, 60),
        DialogItem::Make(kChoices, DialogItemKind::ListBox, u"", 100, 70, 80, 40),
        DialogItem::Make(kAbsolute, DialogItemKind::CheckBox, u"&Absolute", 10, 115, 80, 10),
        DialogItem::Make(kModeA, DialogItemKind::RadioButton, u"Mode &A", 10, 128, 50, 10),
        DialogItem::Make(kModeB, DialogItemKind::RadioButton, u"Mode &B", 60, 128, 50, 10),
        DialogItem::Make(kModeC, DialogItemKind::RadioButton, u"Mode &C", 110, 128, 50, 10),
        DialogItem::Make(kHelp, DialogItemKind::MultiLineEdit, u"", 10, 142, 175, 45),
        DialogItem::Make(kRestore, DialogItemKind::Button, u"Restore Defaults", 80, 195, 105, 15),
        DialogItem::Make(DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", 80, 215, 50, 14),
        DialogItem::Make(DialogResult::Cancel, DialogItemKind::Button, u"Cancel", 135, 215, 50, 14),
    };
    return t;
}

// A handler made of hooks; it keeps the commands and selection changes it was given.
class ScriptedHandler : public DialogHandler {
public:
    // Without a hook, init returns true; QtDialog::InitResult later reports whichever value this
    // returned.
    bool OnInit(DialogContext& dialog) override { return onInit ? onInit(dialog) : true; }
    // Every id is recorded before the hook runs, so the commands list includes those the hook
    // handled. The tests rely on the default handling ending the dialog on Ok and Cancel.
    void OnCommand(DialogContext& dialog, int32_t id) override {
        commands.push_back(id);
        if (onCommand && onCommand(dialog, id))
            return;
        DialogHandler::OnCommand(dialog, id);
    }
    void OnSelectionChange(DialogContext& dialog, int32_t id) override {
        // The selection is read when the notice arrives, so it already holds the new entry.
        selections.push_back({id, dialog.GetListSelection(id)});
    }

    std::function<bool(DialogContext&)> onInit;
    // Returns true when it handled the command (the default handling is skipped).
    std::function<bool(DialogContext&, int32_t)> onCommand;
    std::vector<int32_t> commands;
    std::vector<std::pair<int32_t, int32_t>> selections;
};

// Null for any other top widget, such as a QMessageBox.
QtDialog* AsDialog(QWidget* top) {
    return dynamic_cast<QtDialog*>(top);
}

// A step that runs `act` on the top widget once it is a QtDialog.
ModalScript::Step OnDialog(std::function<void(QtDialog&)> act) {
    // Returning false while the top widget is not a visible QtDialog makes ModalScript offer the
    // same step again on a later tick.
    return [act](QWidget* top) {
        QtDialog* dialog = AsDialog(top);
        if (!dialog || !dialog->isVisible())
            return false;
        act(*dialog);
        return true;
    };
}

// Liberation Sans at 11 px: the alphabet is 336 px wide (6 per character) and a line 12 px high.
TEST(QtDialogUnits, MsSansSerifEightMeasuresSixByTwelve) {
    const QFont font = QtDialog::TemplateFont(LimitsTemplate());
    EXPECT_EQ(QtDialog::BaseUnits(font), QSize(6, 12));
    // x, y, width and height each convert with MulDiv rounding: 25 × 13 / 8 = 40.6 → 41.
    EXPECT_EQ(QtDialog::ToPixels(Rect{70, 25, 120, 40}, {6, 13}), QRect(105, 41, 75, 24));
    // Height 50 × 13 / 8 = 81.25 rounds to 81, and width 180 × 6 / 4 = 270 comes out exact.
    EXPECT_EQ(QtDialog::ToPixels(Rect{5, 15, 185, 65}, {6, 13}), QRect(8, 24, 270, 81));
    // Even one unit rounds up: 7 / 4 = 1.75 → 2 and 15 / 8 = 1.875 → 2.
    EXPECT_EQ(QtDialog::ToPixels(Rect{1, 1, 2, 2}, {7, 15}), QRect(2, 2, 2, 2));
    // A bigger template font gives bigger units.
    DialogTemplate big = LimitsTemplate();
    // Only the point size changes, so any growth in the base units comes from the font size.
    big.fontPoints = 12;
    const QSize bigUnits = QtDialog::BaseUnits(QtDialog::TemplateFont(big));
    EXPECT_GT(bigUnits.width(), 6);
    EXPECT_GT(bigUnits.height(), 12);
}

TEST_F(WindowFixture, DialogHasTheItemsOfItsTemplate) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    QSize size;
    QString title;
    std::map<int32_t, QRect> rects;
    std::map<int32_t, QString> kinds;
    QWidget* defaultButton = nullptr;
    QWidget* focus = nullptr;
    bool groupBeneath = false;
    QWidget* parent = nullptr;
    // The step records what it sees and then rejects the dialog; the checks run after
    // RunModalDialog has returned.
    ModalScript script({OnDialog([&](QtDialog& d) {
        size = d.size();
        title = d.windowTitle();
        parent = d.parentWidget();
        for (int32_t id : std::initializer_list<int32_t>{
                 kGroup, kMinimumEdit, kMaximumEdit, kLines, kChoices, kAbsolute, kModeB, kHelp,
                 kRestore, DialogResult::Ok, DialogResult::Cancel}) {
            rects[id] = d.Item(id)->geometry();
            kinds[id] = d.Item(id)->metaObject()->className();
        }
        defaultButton = d.Item(DialogResult::Ok);
        EXPECT_TRUE(static_cast<QPushButton*>(defaultButton)->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(d.Item(kRestore))->isDefault());
        // Kept only when the focus widget is the first edit, so the later check fails for any
        // other focus.
        focus = d.focusWidget() == d.Item(kMinimumEdit) ? d.Item(kMinimumEdit) : nullptr;
        // The group box must be the dialog's first child, created before the items inside its
        // frame.
        groupBeneath = d.children().indexOf(d.Item(kGroup)) == 0;
        EXPECT_EQ(d.GetItemText(kGroup), u"Horizontal Axis");
        EXPECT_EQ(d.GetItemText(DialogResult::Cancel), u"Cancel");
        // Rejecting through done() ends the run with Cancel, as the call below expects.
        d.done(QDialog::Rejected);
    })});
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Cancel);
    ASSERT_FALSE(script.TimedOut());
    EXPECT_EQ(parent, window.get()) << "owned by the control window";
    EXPECT_EQ(title, "Graph Viewing Limits");
    // 197 × 6 / 4 = 295.5 rounds to 296, and 241 × 12 / 8 = 361.5 rounds to 362.
    EXPECT_EQ(size, QSize(296, 362)); // 197 × 241 units at 6 × 12
    // The group box at 5, 15, size 180 × 50: 7.5 → 8, 22.5 → 23, 270 and 75.
    EXPECT_EQ(rects[kGroup], QRect(8, 23, 270, 75));
    EXPECT_EQ(rects[kMinimumEdit], QRect(105, 38, 75, 23));
    EXPECT_EQ(rects[kMaximumEdit], QRect(105, 69, 75, 23));
    EXPECT_EQ(rects[kChoices], QRect(150, 105, 120, 60));
    EXPECT_EQ(rects[kLines].topLeft(), QPoint(15, 105));
    EXPECT_EQ(rects[kLines].width(), 120);
    EXPECT_LT(rects[kLines].height(), 60) << "a drop-down list is one line high when closed";
    // y 195 × 12 / 8 = 292.5 → 293 and width 105 × 6 / 4 = 157.5 → 158.
    EXPECT_EQ(rects[kRestore], QRect(120, 293, 158, 23));
    EXPECT_EQ(rects[DialogResult::Ok], QRect(120, 323, 75, 21));
    EXPECT_EQ(rects[DialogResult::Cancel], QRect(203, 323, 75, 21));
    EXPECT_EQ(kinds[kGroup], "QGroupBox");
    EXPECT_EQ(kinds[kLines], "QComboBox");
    EXPECT_EQ(kinds[kChoices], "QListWidget");
    EXPECT_EQ(kinds[kAbsolute], "QCheckBox");
    EXPECT_EQ(kinds[kModeB], "QRadioButton");
    EXPECT_EQ(kinds[kHelp], "QTextEdit");
    EXPECT_NE(focus, nullptr) << "the first edit field starts with the focus";
    EXPECT_TRUE(groupBeneath) << "a group box lies beneath the items it frames";
}

TEST_F(WindowFixture, TypingAndEnterEndTheDialogThroughTheDefaultButton) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    std::u16string typed;
    // The init hook runs before the dialog shows, so the step below already sees this text.
    handler.onInit = [](DialogContext& d) {
        d.SetItemText(kMinimumEdit, u"1.50");
        d.SetItemText(kUnitsLabel, u"rpm");
        return true;
    };
    handler.onCommand = [&](DialogContext& d, int32_t id) {
        // The edit is read while Ok is being handled, before the default handling ends the dialog.
        if (id == DialogResult::Ok)
            typed = d.GetItemText(kMinimumEdit);
        return false;
    };
    ModalScript script({OnDialog([](QtDialog& d) {
        auto* edit = static_cast<QLineEdit*>(d.Item(kMinimumEdit));
        EXPECT_EQ(edit->selectedText(), "1.50") << "the first field's text starts selected";
        EXPECT_EQ(static_cast<QLabel*>(d.Item(kUnitsLabel))->text(), "rpm");
        // keyClicks replaces the selected "1.50" rather than appending to it, which is why the
        // result is exactly "2.75".
        QTest::keyClicks(edit, "2.75");
        // Return in an edit presses the default OK button.
        QTest::keyClick(edit, Qt::Key_Return);
    })});
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, u"2.75");
    // Typing into the edit sends no command of its own; only Ok arrives.
    EXPECT_EQ(handler.commands, std::vector<int32_t>{DialogResult::Ok});
}

TEST_F(WindowFixture, EscapeAndTheCloseBoxSendCancelToTheHandler) {
    const DialogTemplate t = LimitsTemplate();
    {
        ScriptedHandler handler;
        // Escape becomes a Cancel command sent to the handler.
        ModalScript script({OnDialog([](QtDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); })});
        EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Cancel);
        EXPECT_EQ(handler.commands, std::vector<int32_t>{DialogResult::Cancel});
        EXPECT_FALSE(script.TimedOut());
    }
    {
        // A handler that keeps its dialog open on Cancel keeps it open on the close box too.
        ScriptedHandler handler;
        bool refuse = true;
        handler.onCommand = [&](DialogContext&, int32_t id) {
            // std::exchange returns true only on the first Cancel, so that one is handled and the
            // dialog stays. The second falls through to the default handling and ends the dialog.
            return id == DialogResult::Cancel && std::exchange(refuse, false);
        };
        bool stayed = false;
        ModalScript script({OnDialog([&](QtDialog& d) {
            // The first close is refused and the dialog is still visible; the second close ends
            // it.
            d.close();
            stayed = d.isVisible();
            d.close();
        })});
        EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Cancel);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(handler.commands, (std::vector<int32_t>{2, 2}));
        EXPECT_FALSE(script.TimedOut());
    }
}

TEST_F(WindowFixture, EnterPressesTheFocusedButtonOrSendsOkWithoutADefault) {
    DialogTemplate t = LimitsTemplate();
    {
        ScriptedHandler handler;
        handler.onCommand = [](DialogContext& d, int32_t id) {
            // The hook ends the dialog itself with kRestore, since no default handling for that id
            // is relied on.
            if (id == kRestore)
                d.EndDialog(kRestore);
            return id == kRestore;
        };
        ModalScript script({OnDialog([](QtDialog& d) {
            d.Item(kRestore)->setFocus();
            // Return goes to the focused button, not to the default OK button.
            QTest::keyClick(d.Item(kRestore), Qt::Key_Return);
        })});
        EXPECT_EQ(site().RunModalDialog(t, handler), kRestore);
        EXPECT_FALSE(script.TimedOut());
    }
    // The last two items are OK and Cancel, so making both plain Buttons leaves the template with
    // no DefaultButton.
    t.items.back().kind = DialogItemKind::Button; // no default button at all
    t.items[t.items.size() - 2].kind = DialogItemKind::Button;
    {
        ScriptedHandler handler;
        ModalScript script(
            {OnDialog([](QtDialog& d) { QTest::keyClick(d.Item(kMinimumEdit), Qt::Key_Return); })});
        EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Ok);
        EXPECT_EQ(handler.commands, std::vector<int32_t>{DialogResult::Ok});
        EXPECT_FALSE(script.TimedOut());
    }
}

TEST_F(WindowFixture, AHandlerRefusesWithItsOwnMessageBoxAndTheDialogStaysOpen) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    std::vector<int32_t> answers;
    handler.onCommand = [&](DialogContext& d, int32_t id) {
        // Ok is refused unless the minimum field reads "1"; every other command goes to the
        // default handling.
        if (id != DialogResult::Ok || d.GetItemText(kMinimumEdit) == u"1")
            return false;
        // The box opens a nested modal loop from inside OnCommand, and MessageBox returns the
        // result of the button that was pressed.
        answers.push_back(d.MessageBox(u"The horizontal minimum must be below the maximum",
                                       u"Limits", MessageBoxStyle::Ok));
        return true;
    };
    bool ownedByDialog = false;
    ModalScript script({
        OnDialog([](QtDialog& d) { QTest::keyClick(d.Item(kMinimumEdit), Qt::Key_Return); }),
        [&](QWidget* top) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box)
                return false;
            // A box opened through the dialog's context must have the QtDialog as its parent
            // widget.
            ownedByDialog = AsDialog(box->parentWidget()) != nullptr;
            EXPECT_EQ(box->text(), "The horizontal minimum must be below the maximum");
            return ClickButton(box, "OK");
        },
        OnDialog([](QtDialog& d) {
            d.SetItemText(kMinimumEdit, u"1");
            QTest::mouseClick(d.Item(DialogResult::Ok), Qt::LeftButton);
        }),
    });
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(answers, std::vector<int32_t>{DialogResult::Ok});
    EXPECT_TRUE(ownedByDialog) << "the box belongs to the dialog";
    // Both Ok commands reach the handler: the refused one and the accepted one.
    EXPECT_EQ(handler.commands, (std::vector<int32_t>{1, 1}));
}

TEST_F(WindowFixture, EveryContextOperationReachesItsItem) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    handler.onInit = [](DialogContext& d) {
        // The text keeps its \r\n when read back through GetItemText, while the QTextEdit itself
        // shows a plain \n (see the checks below).
        d.SetItemText(kHelp, u"line 1\r\nline 2");
        d.SetItemText(kGroup, u"Vertical Axis");
        d.SetItemText(kAbsolute, u"&Relative");
        // GetItemText returns the doubled "&&" as set, while the label shows a single '&'.
        d.SetItemText(kUnitsLabel, u"A && B");
        for (auto text : {u"100", u"200", u"300"}) {
            d.AddListEntry(kLines, text);
            d.AddListEntry(kChoices, text);
        }
        d.SetListSelection(kChoices, 1);
        d.CheckItem(kAbsolute, true);
        d.CheckItem(kModeA, true);
        d.CheckItem(kModeC, true); // clears A
        d.EnableItem(kMaximumEdit, false);
        d.SetFocusItem(kMaximumEdit, true); // a disabled item cannot take it
        d.SetFocusItem(kRestore, false);
        // InitResult reports this false, and the test expects the focus set by the handler to
        // stay.
        return false;
    };
    ModalScript script({OnDialog([](QtDialog& d) {
        EXPECT_FALSE(d.InitResult());
        EXPECT_EQ(d.GetItemText(kHelp), u"line 1\r\nline 2");
        EXPECT_EQ(static_cast<QTextEdit*>(d.Item(kHelp))->toPlainText(), "line 1\nline 2");
        EXPECT_EQ(d.GetItemText(kGroup), u"Vertical Axis");
        EXPECT_EQ(d.GetItemText(kAbsolute), u"&Relative");
        EXPECT_EQ(d.GetItemText(kUnitsLabel), u"A && B");
        EXPECT_EQ(static_cast<QLabel*>(d.Item(kUnitsLabel))->text(), "A & B");

        // Adding entries leaves the selection at -1, and a drop-down with no selection has empty
        // text.
        EXPECT_EQ(d.GetListSelection(kLines), -1) << "adding entries selects none";
        EXPECT_EQ(d.GetItemText(kLines), u"");
        EXPECT_EQ(d.GetListSelection(kChoices), 1);
        EXPECT_EQ(d.GetItemText(kChoices), u"200");
        // Setting a list's text to one of its entries selects that entry, here index 2.
        d.SetItemText(kLines, u"300");
        EXPECT_EQ(d.GetListSelection(kLines), 2) << "a list's text selects that entry";
        // An index past the end clears the selection instead of keeping the old one.
        d.SetListSelection(kLines, 7);
        EXPECT_EQ(d.GetListSelection(kLines), -1);
        d.ClearList(kChoices);
        EXPECT_EQ(static_cast<QListWidget*>(d.Item(kChoices))->count(), 0);
        EXPECT_EQ(d.GetListSelection(kChoices), -1);

        EXPECT_TRUE(d.IsItemChecked(kAbsolute));
        EXPECT_FALSE(d.IsItemChecked(kModeA));
        EXPECT_TRUE(d.IsItemChecked(kModeC));
        d.CheckItem(kModeC, false);
        EXPECT_FALSE(d.IsItemChecked(kModeC)) << "a radio button can be cleared by the handler";
        // CheckItem on a push button leaves it unchecked.
        d.CheckItem(DialogResult::Ok, true);
        EXPECT_FALSE(d.IsItemChecked(DialogResult::Ok));

        EXPECT_FALSE(d.IsItemEnabled(kMaximumEdit));
        EXPECT_TRUE(d.IsItemEnabled(kMinimumEdit));
        EXPECT_EQ(d.focusWidget(), d.Item(kRestore)) << "the handler's focus item is kept";
        // An unknown id gives empty text, and setting its text does nothing.
        EXPECT_EQ(d.GetItemText(999), u"") << "no such item";
        d.SetItemText(999, u"x");
        // Only the first EndDialog counts, so the run returns 77.
        d.EndDialog(77);
        d.EndDialog(78); // the first result stands
    })});
    EXPECT_EQ(site().RunModalDialog(t, handler), 77);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(handler.selections.empty()) << "what the handler sets is not reported back";
}

TEST_F(WindowFixture, UserChoicesReachTheHandler) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    handler.onInit = [](DialogContext& d) {
        for (auto text : {u"100", u"200", u"300"}) {
            d.AddListEntry(kLines, text);
            d.AddListEntry(kChoices, text);
        }
        // The drop-down starts at entry 0, so one Down key selects entry 1.
        d.SetListSelection(kLines, 0);
        d.CheckItem(kModeA, true);
        return true;
    };
    std::vector<std::pair<int32_t, bool>> checks;
    handler.onCommand = [&](DialogContext& d, int32_t id) {
        if (id == kAbsolute || id == kModeB)
            checks.push_back({id, d.IsItemChecked(id)});
        // Returning true skips the default handling for the check box and radio button commands.
        // Ok and Cancel fall through, so Cancel ends the dialog.
        return id != DialogResult::Ok && id != DialogResult::Cancel;
    };
    ModalScript script({OnDialog([&](QtDialog& d) {
        QWidget* combo = d.Item(kLines);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        auto* list = static_cast<QListWidget*>(d.Item(kChoices));
        // The click goes to the list's viewport at the center of entry 2's rectangle, which is in
        // viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(d.Item(kAbsolute), Qt::LeftButton);
        QTest::mouseClick(d.Item(kModeB), Qt::LeftButton);
        EXPECT_FALSE(d.IsItemChecked(kModeA)) << "one radio button of a group";
        QTest::mouseClick(d.Item(DialogResult::Cancel), Qt::LeftButton);
    })});
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Cancel);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(handler.selections,
              (std::vector<std::pair<int32_t, int32_t>>{{kLines, 1}, {kChoices, 2}}));
    // By the time the command arrives, IsItemChecked already shows the new state.
    EXPECT_EQ(checks, (std::vector<std::pair<int32_t, bool>>{{kAbsolute, true}, {kModeB, true}}));
}

TEST_F(WindowFixture, ADialogEndedDuringInitIsNeverShown) {
    const DialogTemplate t = LimitsTemplate();
    ScriptedHandler handler;
    handler.onInit = [](DialogContext& d) {
        // Ending the dialog inside init makes RunModalDialog return at once with this result.
        d.EndDialog(DialogResult::Ok);
        return true;
    };
    // Nothing to script: a dialog that showed would stay open until the limit.
    ModalScript script({}, std::chrono::milliseconds(2000));
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    // Nothing is left open once the run returns.
    EXPECT_EQ(ModalScript::Top(), nullptr);
}

// A dialog with an icon item (10) and a bitmap item (11) of those texts, and OK.
DialogTemplate PicturesTemplate(std::u16string iconText, std::u16string bitmapText) {
    DialogTemplate t;
    t.caption = u"Pictures";
    t.size = {120, 60};
    // Each 20 × 20 unit item is 30 × 30 pixels at 6 × 12 base units (20 × 6 / 4 and 20 × 12 / 8).
    t.items = {
        DialogItem::Make(10, DialogItemKind::Icon, std::move(iconText), 5, 5, 20, 20),
        DialogItem::Make(11, DialogItemKind::Bitmap, std::move(bitmapText), 40, 5, 20, 20),
        DialogItem::Make(DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", 35, 40, 50, 14)};
    return t;
}

TEST_F(WindowFixture, PicturesSizeTheirItems) {
    const DialogTemplate t = PicturesTemplate(u"", u"");
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    // The first picture goes to icon items and the second to bitmap items; here the bitmap item
    // gets an empty pixmap.
    site().SetDialogPictures({icon, QPixmap()});
    ScriptedHandler handler;
    QSize iconSize;
    QSize emptySize;
    ModalScript script({OnDialog([&](QtDialog& d) {
        iconSize = d.Item(10)->size();
        emptySize = d.Item(11)->size();
        QTest::keyClick(&d, Qt::Key_Return);
    })});
    EXPECT_EQ(site().RunModalDialog(t, handler), DialogResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    // The icon item takes the 32 × 32 size of its pixmap instead of its own 30 × 30 rectangle.
    EXPECT_EQ(iconSize, QSize(32, 32));
    EXPECT_EQ(emptySize, QSize(30, 30)) << "without a picture the item keeps its rectangle";
}

// Every place where `bitmap` appears in `image` pixel for pixel, as top-left corners.
std::vector<std::pair<int, int>> FindBitmap(const QImage& image,
                                            const zrk::ResourceBitmap& bitmap) {
    std::vector<std::pair<int, int>> found;
    // Compares every bitmap pixel through At, so alpha is ignored and the bitmap must sit fully
    // inside the image.
    auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (At(image, left + x, top + y) != bitmap.At(x, y))
                    return false;
        return true;
    };
    // Every top-left corner where the bitmap fits is tried, row by row, so matches come back
    // ordered by top, then left.
    for (int top = 0; top + bitmap.height <= image.height(); ++top)
        for (int left = 0; left + bitmap.width <= image.width(); ++left)
            if (matchesAt(left, top))
                found.emplace_back(left, top);
    return found;
}

// The log file dialogs show their bitmap (named by id in the item text) at the item's top left,
// one pixel per bitmap pixel: 7 dialog units at 6 × 12 base units are 11 pixels each way. A
// named bitmap wins over the bitmap the dialog is given; an icon item without an icon shows the
// bitmap its text names; a bitmap item whose text names no bitmap shows the given one.
TEST_F(WindowFixture, PictureItemsShowTheBitmapTheirTextNames) {
    struct Case {
        const char* name;
        DialogTemplate dialog;
        std::vector<std::pair<int, int>> at; // x, y
        // Stays a default QSize() when the dialog has no item 11, because the step only reads the
        // size when Item(11) is non-null.
        QSize unnamed; // of item 11, the bitmap item whose text names no bitmap
    };
    // In the third case the icon sits at 5, 5 units: 5 × 6 / 4 = 7.5 and 5 × 12 / 8 = 7.5, both
    // rounding to 8.
    const Case cases[] = {
        {"Bad Log File", zrk::LoadBadLogFileDialog(), {{11, 11}}, QSize()},
        {"Torvane 4 Log File", zrk::LoadVersion4LogFileDialog(), {{11, 11}}, QSize()},
        {"icon without an icon", PicturesTemplate(u"142", u"999"), {{8, 8}}, QSize(8, 8)},
    };
    QPixmap given(8, 8);
    given.fill(Qt::blue);
    // Icon items get no picture and bitmap items get the blue 8 × 8 one.
    site().SetDialogPictures({QPixmap(), given});
    const zrk::ResourceBitmap bitmap = zrk::LoadBitmap(zrk::kLogFileBitmapId);
    // Stops the test early if the bitmap is not the expected 32 pixels wide.
    ASSERT_EQ(bitmap.width, 32);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHandler handler;
        std::vector<std::pair<int, int>> found;
        QSize unnamedSize;
        ModalScript script({OnDialog([&](QtDialog& d) {
            // grab() renders the whole dialog, so the bitmap must appear exactly once and unscaled
            // to match the expected list.
            found = FindBitmap(d.grab().toImage(), bitmap);
            if (d.Item(11))
                unnamedSize = d.Item(11)->size();
            QTest::keyClick(&d, Qt::Key_Return);
        })});
        EXPECT_EQ(site().RunModalDialog(c.dialog, handler), DialogResult::Ok);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(found, c.at);
        EXPECT_EQ(unnamedSize, c.unnamed) << "the given bitmap";
    }
}

} // namespace
} // namespace platform::test
