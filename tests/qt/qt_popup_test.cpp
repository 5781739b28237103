// Popup menus and message boxes of the control window, answered from a timer inside their
// modal loops (ModalScript) with real Qt events.
#include "modal_script.h"
#include "window_fixture.h"

#include "platform/codes.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform::test {
namespace {

// A menu in the notation of the system's menus.
Menu TestMenu() {
    // The menu has one item of each kind: a disabled command, a plain command, a checked command,
    // a separator and a popup. The text after a tab is the shortcut column.
    Menu menu;
    MenuItem disabled = MenuItem::Command(32769, u"&Toggle Row/Column View\tF2");
    disabled.enabled = false;
    MenuItem checked = MenuItem::Command(32776, u"&BigMap Mode\tShift+F6");
    checked.checked = true;
    menu.items = {
        disabled,
        MenuItem::Command(32773, u"T&ag Cell\tF9"),
        checked,
        MenuItem::Separator(),
        MenuItem::Popup(u"&Edit", {MenuItem::Command(32784, u"&Copy\tCtrl+C"),
                                   MenuItem::Command(32785, u"&Paste\tCtrl+V")}),
    };
    // Returned by value, so each TrackPopupMenu call in the tests gets its own copy.
    return menu;
}

// Matches the whole action text, including '&' and the tab-separated shortcut. It returns null
// when nothing matches, and the callers dereference the result without checking.
QAction* ActionNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A step that presses `key` on the top popup.
ModalScript::Step Press(Qt::Key key) {
    // The step returns false while the top widget is not a menu, without pressing anything. It
    // returns true once the key has been sent.
    return [key](QWidget* top) {
        if (!qobject_cast<QMenu*>(top))
            return false;
        QTest::keyClick(top, key);
        return true;
    };
}

TEST_F(WindowFixture, MenuKeepsItsItemsStatesAndShortcutColumn) {
    QStringList texts;
    bool disabledSeen = false;
    bool checkedSeen = false;
    // A single step reads the menu and then closes it unanswered, so nothing is chosen.
    ModalScript script({[&](QWidget* top) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (!menu)
            return false;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        disabledSeen = !ActionNamed(menu, "&Toggle Row/Column View\tF2")->isEnabled();
        QAction* bigMap = ActionNamed(menu, "&BigMap Mode\tShift+F6");
        checkedSeen = bigMap->isCheckable() && bigMap->isChecked();
        EXPECT_FALSE(ActionNamed(menu, "T&ag Cell\tF9")->isCheckable());
        // The menu opens at the screen point passed to TrackPopupMenu, which is (120, 90).
        EXPECT_EQ(menu->pos(), QPoint(120, 90)) << "opens at the screen point";
        menu->close();
        return true;
    }});
    // A menu that closes without a choice yields 0.
    EXPECT_EQ(site().TrackPopupMenu(TestMenu(), {120, 90}), 0) << "dismissed";
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(texts, (QStringList{"&Toggle Row/Column View\tF2", "T&ag Cell\tF9",
                                  "&BigMap Mode\tShift+F6", "-", "&Edit"}));
    EXPECT_TRUE(disabledSeen);
    EXPECT_TRUE(checkedSeen);
}

TEST_F(WindowFixture, MenuReturnsTheIdChosenByClickMnemonicOrSubmenu) {
    {
        ModalScript script({[](QWidget* top) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu)
                return false;
            QAction* tag = ActionNamed(menu, "T&ag Cell\tF9");
            // The click lands at the middle of the item's own rectangle, so it hits that item and
            // no other.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tag).center());
            return true;
        }});
        EXPECT_EQ(site().TrackPopupMenu(TestMenu(), {10, 10}), 32773);
        EXPECT_FALSE(script.TimedOut());
    }
    {
        ModalScript script({Press(Qt::Key_A)}); // the mnemonic of "T&ag Cell"
        EXPECT_EQ(site().TrackPopupMenu(TestMenu(), {10, 10}), 32773);
        EXPECT_FALSE(script.TimedOut());
    }
    {
        // "&Edit" by its mnemonic, then "&Paste" in the submenu.
        ModalScript script({Press(Qt::Key_E), [](QWidget* top) {
                                auto* menu = qobject_cast<QMenu*>(top);
                                if (!menu || !ActionNamed(menu, "&Paste\tCtrl+V"))
                                    return false;
                                QTest::keyClick(menu, Qt::Key_P);
                                return true;
                            }});
        EXPECT_EQ(site().TrackPopupMenu(TestMenu(), {10, 10}), 32785);
        EXPECT_FALSE(script.TimedOut());
    }
    {
        // A disabled item cannot be chosen; Escape dismisses the menu.
        ModalScript script({Press(Qt::Key_T), Press(Qt::Key_Escape)});
        EXPECT_EQ(site().TrackPopupMenu(TestMenu(), {10, 10}), 0);
        EXPECT_FALSE(script.TimedOut());
    }
    // No script runs here. An empty menu returns 0 at once, without a modal loop to answer.
    EXPECT_EQ(site().TrackPopupMenu(Menu{}, {10, 10}), 0) << "an empty menu shows nothing";
}

// One message box style, with the button texts it must show, the button pressed by default and the
// icon.
struct BoxCase {
    uint32_t style;
    QStringList buttons; // in the original order
    QString byDefault;
    QMessageBox::Icon icon;
};

// Walks `order` and keeps only the texts the box has as buttons. The result does not depend on how
// the box lays its buttons out.
QStringList ButtonTexts(QMessageBox* box, const QStringList& order) {
    QStringList found;
    for (const QString& text : order)
        if (FindButton(box, text))
            found << text;
    return found;
}

TEST_F(WindowFixture, MessageBoxesHaveTheButtonsIconAndDefaultOfTheirStyle) {
    using S = QMessageBox;
    const QStringList all{"OK",   "Cancel", "&Abort",     "&Retry",   "&Ignore",
                          "&Yes", "&No",    "&Try Again", "&Continue"};
    // Styles combine a button set with an icon and a default-button choice. Raw numbers appear
    // where the test uses no named constant.
    const BoxCase cases[] = {
        {MessageBoxStyle::Ok, {"OK"}, "OK", S::NoIcon},
        {MessageBoxStyle::OkCancel | MessageBoxStyle::IconWarning,
         {"OK", "Cancel"},
         "OK",
         S::Warning},
        {0x2 | MessageBoxStyle::IconError | 0x100,
         {"&Abort", "&Retry", "&Ignore"},
         "&Retry",
         S::Critical},
        {0x3 | MessageBoxStyle::IconQuestion | 0x200,
         {"Cancel", "&Yes", "&No"},
         "Cancel",
         S::Question},
        {MessageBoxStyle::YesNo | MessageBoxStyle::IconInformation | 0x100,
         {"&Yes", "&No"},
         "&No",
         S::Information},
        {0x5, {"Cancel", "&Retry"}, "&Retry", S::NoIcon},
        {0x6 | 0x300, {"Cancel", "&Try Again", "&Continue"}, "Cancel", S::NoIcon},
    };
    for (const auto& c : cases) {
        QStringList shown;
        QString byDefault;
        QMessageBox::Icon icon = S::NoIcon;
        QString text;
        ModalScript script({[&](QWidget* top) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box)
                return false;
            shown = ButtonTexts(box, all);
            // This guard lets a box without a default button record an empty text instead of
            // failing at this point.
            byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            icon = box->icon();
            text = box->text();
            box->defaultButton()->click();
            return true;
        }});
        // A tab, an HTML-like tag and a newline are used to check that the text reaches the box
        // unaltered.
        site().MessageBox(u"Line 1\tA <b>\nLine 2", u"Caption", c.style);
        EXPECT_FALSE(script.TimedOut()) << c.style;
        // Both lists are sorted so that only the set of buttons is compared, not their order.
        shown.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.style;
        EXPECT_EQ(byDefault, c.byDefault) << c.style;
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(text, "Line 1\tA <b>\nLine 2") << c.style;
    }
}

// The answer is the id of the button pressed. Each case presses one button of a style and checks
// that id.
TEST_F(WindowFixture, MessageBoxAnswersWithTheOriginalIds) {
    struct Case {
        uint32_t style;
        QString button;
        int32_t answer;
    };
    const Case cases[] = {
        {MessageBoxStyle::Ok, "OK", DialogResult::Ok},
        {MessageBoxStyle::OkCancel, "Cancel", DialogResult::Cancel},
        {0x2, "&Abort", 3},
        {0x2, "&Retry", 4},
        {0x2, "&Ignore", 5},
        {MessageBoxStyle::YesNo, "&Yes", DialogResult::Yes},
        {MessageBoxStyle::YesNo, "&No", DialogResult::No},
        {0x6, "&Try Again", 10},
        {0x6, "&Continue", 11},
    };
    for (const auto& c : cases) {
        // ClickButton both finds the button by its text and clicks it, all inside one step.
        ModalScript script({[&](QWidget* top) { return ClickButton(top, c.button); }});
        EXPECT_EQ(site().MessageBox(u"Text", u"Caption", c.style), c.answer)
            << c.style << " " << c.button.toStdString();
        EXPECT_FALSE(script.TimedOut());
    }
}

// Escape answers Cancel in an OK/Cancel box and OK in an OK-only box. In a Yes/No box it answers
// nothing.
TEST_F(WindowFixture, EscapeAnswersCancelOrOkAndDoesNothingInYesNoBoxes) {
    auto escape = [](QWidget* top) {
        if (!qobject_cast<QMessageBox*>(top))
            return false;
        QTest::keyClick(top, Qt::Key_Escape);
        return true;
    };
    {
        ModalScript script({escape});
        EXPECT_EQ(site().MessageBox(u"T", u"C", MessageBoxStyle::OkCancel), DialogResult::Cancel);
        EXPECT_FALSE(script.TimedOut());
    }
    {
        ModalScript script({escape});
        EXPECT_EQ(site().MessageBox(u"T", u"C", MessageBoxStyle::Ok), DialogResult::Ok);
        EXPECT_FALSE(script.TimedOut());
    }
    {
        // Escape and the close box leave a Yes No box open; then Yes is pressed.
        bool stillOpen = false;
        ModalScript script({escape, [&](QWidget* top) {
                                // Asking the box to close, as its close box would, must leave a
                                // Yes/No box visible. Only after that is Yes pressed.
                                top->close();
                                stillOpen = top->isVisible();
                                return ClickButton(top, "&Yes");
                            }});
        EXPECT_EQ(site().MessageBox(u"T", u"C", MessageBoxStyle::YesNo), DialogResult::Yes);
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(script.TimedOut());
    }
}

} // namespace
} // namespace platform::test
