// Keys reaching the control window: virtual-key codes, the modifier state at each key down,
// characters, auto-repeat and Tab.
#include "window_fixture.h"

#include "platform/codes.h"
#include "qt/qt_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace platform::test {
namespace {

using Log = RecordingWindowHandler::Log;

// Builds the log entry expected for a key down: "down", the code, then the modifier state that the
// handler records after it. An example is " shift ctrl", which is written with its leading space.
std::string Down(int32_t key, const char* modifiers = "") {
    return "down " + std::to_string(key) + modifiers;
}

// Every key of the control's key map and context menu, with the modifiers it is used with.
TEST_F(WindowFixture, EachKeyOfTheKeyMapArrivesWithItsCodeAndModifiers) {
    // One key press to simulate, together with the code and modifier text it must be logged with.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
        const char* state;
    };
    // Default-constructed flags hold no modifier at all. This makes `none` a typed empty value
    // that fits the `modifiers` field.
    const Qt::KeyboardModifiers none;
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {Qt::Key_F2, none, Key::F2, ""},
        {Qt::Key_F3, none, Key::F3, ""},
        {Qt::Key_F4, none, Key::F4, ""},
        {Qt::Key_F6, none, Key::F6, ""},
        {Qt::Key_F8, none, Key::F8, ""},
        {Qt::Key_F9, none, Key::F9, ""},
        {Qt::Key_F11, none, Key::F11, ""},
        {Qt::Key_F12, ctrl, Key::F12, " ctrl"},
        {Qt::Key_F2, shift, Key::F2, " shift"},
        {Qt::Key_F3, shift, Key::F3, " shift"},
        {Qt::Key_F5, shift, Key::F5, " shift"},
        {Qt::Key_F6, shift, Key::F6, " shift"},
        {Qt::Key_F7, shift, Key::F7, " shift"},
        {Qt::Key_A, ctrl, 'A', " ctrl"},
        {Qt::Key_Q, ctrl, 'Q', " ctrl"},
        {Qt::Key_W, ctrl, 'W', " ctrl"},
        {Qt::Key_E, ctrl, 'E', " ctrl"},
        {Qt::Key_C, ctrl, 'C', " ctrl"},
        {Qt::Key_V, ctrl, 'V', " ctrl"},
        {Qt::Key_Z, ctrl, 'Z', " ctrl"},
        {Qt::Key_I, ctrl, 'I', " ctrl"},
        {Qt::Key_Escape, none, Key::Escape, ""},
        {Qt::Key_Return, none, Key::Return, ""},
        {Qt::Key_Enter, Qt::KeypadModifier, Key::Return, ""},
        {Qt::Key_PageUp, none, Key::Prior, ""},
        {Qt::Key_PageDown, shift, Key::Next, " shift"},
        {Qt::Key_PageUp, ctrl, Key::Prior, " ctrl"},
        {Qt::Key_PageDown, ctrl | shift, Key::Next, " shift ctrl"},
        {Qt::Key_PageUp, Qt::AltModifier, Key::Prior, " alt"},
        {Qt::Key_Home, none, Key::Home, ""},
        {Qt::Key_End, none, Key::End, ""},
        {Qt::Key_Home, ctrl, Key::Home, " ctrl"},
        {Qt::Key_End, ctrl, Key::End, " ctrl"},
        {Qt::Key_Insert, none, Key::Insert, ""},
        {Qt::Key_Delete, none, Key::Delete, ""},
        {Qt::Key_Left, none, Key::Left, ""},
        {Qt::Key_Up, shift, Key::Up, " shift"},
        {Qt::Key_Right, shift, Key::Right, " shift"},
        {Qt::Key_Down, none, Key::Down, ""},
    };
    // Clearing the log for each case keeps every case's down and up entries apart from those of
    // the cases before it.
    for (const auto& c : cases) {
        handler.log.clear();
        // QTest presses the modifier keys around the key itself. Those modifier downs also land in
        // the log, which is why only the last down is checked below.
        QTest::keyClick(window.get(), c.key, c.modifiers);
        const Log downs = handler.Entries("down");
        // This check is an ASSERT and not an EXPECT because `downs.back()` below would be
        // undefined on an empty list.
        ASSERT_FALSE(downs.empty()) << c.code;
        EXPECT_EQ(downs.back(), Down(c.code, c.state)) << c.code;
        // Exactly one up must come for the key's own code. The modifier keys' ups carry other
        // codes and are not counted here.
        EXPECT_EQ(handler.Entries("up " + std::to_string(c.code)).size(), 1u) << c.code;
        // None of the key map's keys may pass the focus on, as Tab or a shortcut could, to another
        // widget.
        EXPECT_EQ(window->focusWidget(), window.get()) << "the key moved the focus: " << c.code;
    }
}

// The test builds its own host with focusable neighbours on both sides of the window. This lets it
// see whether Tab leaves the window, which a window standing alone could not show.
TEST(QtControlWindowKeys, TabStaysWithTheWindowBesideOtherWidgets) {
    RecordingWindowHandler handler;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* before = new QLineEdit(&host);
    auto* window = new QtControlWindow(&host, handler);
    auto* after = new QLineEdit(&host);
    // The handler is handed the site of this window before any key arrives.
    handler.site = &window->Site();
    layout->addWidget(before);
    layout->addWidget(window);
    layout->addWidget(after);
    host.show();
    host.activateWindow();
    // Focus and key events only take effect in the active window, so the test waits for the host
    // to become active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    window->setFocus();
    ASSERT_TRUE(window->hasFocus());
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->hasFocus());
    // Backtab is logged under Tab's code. Between the two Tab downs comes the down of the Shift
    // key that QTest presses. Both presses also deliver a Tab character.
    EXPECT_EQ(handler.Entries("down"), (Log{"down 9", "down 16 shift", "down 9 shift"}));
    EXPECT_EQ(handler.Entries("char"), (Log{"char 9", "char 9"}));

    // The host's focus chain reaches the window, and a click gives it the focus.
    before->setFocus();
    // Tab pressed in the line edit before the window must move into the window. That shows the
    // window accepts Tab focus from its host.
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(window->hasFocus());
    after->setFocus();
    QTest::mouseClick(window, Qt::LeftButton);
    EXPECT_TRUE(window->hasFocus());
}

// QTest presses Shift, then Ctrl, before Right, and releases them in the reverse order. Each
// modifier's own down already counts as held, and up entries carry no modifier state.
TEST_F(WindowFixture, ModifierKeysArriveAsKeysAndCountWhileHeld) {
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(handler.log, (Log{"down 16 shift", "down 17 shift ctrl", "down 39 shift ctrl",
                                "up 39", "up 17", "up 16"}));
}

// Each character comes between its key's down and up. A key's code need not equal its character,
// as the bracket keys show with their two different numbers.
TEST_F(WindowFixture, CharactersFollowTheirKeyDown) {
    QTest::keyClick(window.get(), '5');
    QTest::keyClick(window.get(), '[');
    QTest::keyClick(window.get(), ']');
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(handler.log, (Log{"down 53", "char 53", "up 53", "down 219", "char 91", "up 219",
                                "down 221", "char 93", "up 221", "down 13", "char 13", "up 13"}));
}

// Tests CharactersOf alone, without a window. Each case gives the Qt key, the modifiers and the
// text the platform attached to the event.
TEST(QtKeys, CharactersAsTheOriginalMessageTranslationMadeThem) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::u16string expected;
    };
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {Qt::Key_Plus, Qt::ShiftModifier, "+", u"+"},
        {Qt::Key_A, Qt::ControlModifier, "a", u"\x01"}, // Ctrl+A is 1
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z", u"\x1A"},
        {Qt::Key_BracketLeft, Qt::ControlModifier, "[", u"\x1B"},
        {Qt::Key_5, Qt::ControlModifier, "5", u""}, // no character with Ctrl
        {Qt::Key_A, Qt::AltModifier, "a", u""},     // Alt alone: a system key
        {Qt::Key_Escape, none, "", u"\x1B"},        // whatever the platform's text
        {Qt::Key_Tab, none, "", u"\t"},
        {Qt::Key_Backspace, none, "\b", u"\b"},
        {Qt::Key_Delete, none, QString(QChar(0x7F)), u""}, // Delete has no character
        {Qt::Key_F5, none, "", u""},
        {Qt::Key_Eacute, none, QString(QChar(0xE9)), u"\u00E9"},
    };
    // Streaming `c.key` names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(CharactersOf(c.key, c.modifiers, c.text), c.expected) << c.key;
}

// Shifted symbols report the code of their unshifted key. Keypad keys get codes of their own when
// Num Lock gives digits, and keep their navigation codes when it does not. A key with no code
// yields 0.
TEST(QtKeys, CodesKeepTheirKeyWhateverTheShiftLevel) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    };
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {Qt::Key_A, none, 'A'},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_BraceRight, Qt::ShiftModifier, 0xDD},
        {Qt::Key_7, Qt::KeypadModifier, 0x67}, // the keypad's own digit codes
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        {Qt::Key_Home, Qt::KeypadModifier, Key::Home}, // the keypad without Num Lock
        {Qt::Key_Backtab, Qt::ShiftModifier, Key::Tab},
        {Qt::Key_Shift, Qt::ShiftModifier, Key::Shift},
        {Qt::Key_Alt, none, Key::Menu},
        {Qt::Key_Eacute, none, 0}, // no code: only its character is delivered
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.key, c.modifiers), c.code) << c.key;
}

// The events are built by hand so that their auto-repeat flag can be set, which QTest's clicks do
// not do.
TEST_F(WindowFixture, AutoRepeatIsRepeatedKeyDownsWithoutKeyUps) {
    // What the platform sends for a held key: press, then release and press pairs marked as
    // auto-repeat, then the real release.
    auto send = [&](QEvent::Type type, bool repeat) {
        // The event carries no text, so no char entry is expected in the log.
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(window.get(), &event);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
    // The repeat presses become extra downs and the repeat releases are dropped. Only the final,
    // real release logs an up.
    EXPECT_EQ(handler.log, (Log{"down 39", "down 39", "down 39", "up 39"}));
}

// IsKeyDown answers from the presses and releases the window has seen, not from the live keyboard.
TEST_F(WindowFixture, IsKeyDownTracksKeysSeenDownUntilTheFocusGoes) {
    QTest::keyPress(window.get(), Qt::Key_F9);
    EXPECT_TRUE(site().IsKeyDown(Key::F9));
    QTest::keyRelease(window.get(), Qt::Key_F9);
    EXPECT_FALSE(site().IsKeyDown(Key::F9));

    QTest::keyPress(window.get(), Qt::Key_Insert);
    // Another top-level window becoming active takes the focus from the control window while
    // Insert is still held.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Once the focus has gone, the key would stay "down" forever if its state were not cleared.
    EXPECT_FALSE(site().IsKeyDown(Key::Insert)) << "its release would not come here";
}

// Two application-wide shortcuts are added, one on Ctrl+C, which the control's key map uses, and
// one on Ctrl+S, which it does not use.
TEST_F(WindowFixture, HostShortcutsYieldToTheControlsKeys) {
    int fired = 0;
    QAction copy(window.get());
    copy.setShortcut(QKeySequence::Copy);
    copy.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&copy, &QAction::triggered, [&] { ++fired; });
    QAction save(window.get());
    save.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S));
    save.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&save, &QAction::triggered, [&] { ++fired; });
    window->addAction(&copy);
    window->addAction(&save);

    // 67 is the code of 'C'. The key must reach the control as a down while the Copy shortcut
    // stays silent.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(handler.Entries("down 67").size(), 1u);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fired, 1) << "a host shortcut on a key the control does not use";
    // 83 is the code of 'S'. The shortcut takes Ctrl+S, so the control never sees its down.
    EXPECT_TRUE(handler.Entries("down 83").empty());
}

} // namespace
} // namespace platform::test
