/*
 * Builds a modal message box from style bits and turns the user's choice into an integer answer.
 * SetOf picks one of seven fixed button sets from the button bits. The constructor adds each
 * button with its text, records the button-to-answer pairs in m_answers, then sets the default and
 * Escape buttons. Answer maps the clicked button back through m_answers and falls back to
 * m_unanswered. When a set has no Escape button, keyPressEvent and closeEvent swallow the cancel
 * key and the close request.
 */
#include "qt/qt_message_box.h"

#include "platform/codes.h"
#include "qt/qt_convert.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace platform {
namespace {

// Answers the system names nowhere else (IDABORT, IDRETRY, IDIGNORE, IDTRYAGAIN, IDCONTINUE).
constexpr int32_t kAbort = 3;
constexpr int32_t kRetry = 4;
constexpr int32_t kIgnore = 5;
constexpr int32_t kTryAgain = 10;
constexpr int32_t kContinue = 11;

// Each button has its original text; where Qt has a standard button for it, that gives its
// role and place.
struct ButtonSpec {
    // NoButton marks a custom button, which then needs a role to find its place among the buttons.
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    const char* text = nullptr;
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
    int32_t answer = 0;
};

struct ButtonSet {
    std::array<ButtonSpec, 3> buttons;
    // How many of the three slots are used; the constructor reads only that many.
    int count = 0;
    int escape = -1;     // the button Escape presses; -1: Escape does nothing
    int unanswered = -1; // the answer of a box closed from outside, when there is no Escape
};

ButtonSpec Standard(QMessageBox::StandardButton button, const char* text, int32_t answer) {
    // Standard buttons take their role from Qt, so the role stays invalid.
    return {button, text, QMessageBox::InvalidRole, answer};
}

const ButtonSet& SetOf(uint32_t style) {
    using B = QMessageBox;
    // Indexed by the button bits. Entry 3 is Yes No Cancel, whose Escape and unanswered indexes,
    // both 2, give Cancel. Entry 2 has no Escape and falls back to index 0, Abort.
    static const std::array<ButtonSet, 7> kSets{{
        {{Standard(B::Ok, "OK", DialogResult::Ok)}, 1, 0, 0},
        {{Standard(B::Ok, "OK", DialogResult::Ok),
          Standard(B::Cancel, "Cancel", DialogResult::Cancel)},
         2,
         1,
         1},
        {{Standard(B::Abort, "&Abort", kAbort), Standard(B::Retry, "&Retry", kRetry),
          Standard(B::Ignore, "&Ignore", kIgnore)},
         3,
         -1,
         0},
        {{Standard(B::Yes, "&Yes", DialogResult::Yes), Standard(B::No, "&No", DialogResult::No),
          Standard(B::Cancel, "Cancel", DialogResult::Cancel)},
         3,
         2,
         2},
        {{Standard(B::Yes, "&Yes", DialogResult::Yes), Standard(B::No, "&No", DialogResult::No)},
         2,
         -1,
         1},
        {{Standard(B::Retry, "&Retry", kRetry),
          Standard(B::Cancel, "Cancel", DialogResult::Cancel)},
         2,
         1,
         1},
        {{Standard(B::Cancel, "Cancel", DialogResult::Cancel),
          ButtonSpec{B::NoButton, "&Try Again", B::ActionRole, kTryAgain},
          ButtonSpec{B::NoButton, "&Continue", B::AcceptRole, kContinue}},
         3,
         0,
         0},
    }};
    const uint32_t buttons = style & MessageBoxStyle::ButtonsMask;
    // A button value past the table, such as 7, shows the OK box.
    return buttons < kSets.size() ? kSets[buttons] : kSets[0];
}

QMessageBox::Icon IconOf(uint32_t style) {
    switch (style & MessageBoxStyle::IconMask) {
    case MessageBoxStyle::IconError:
        return QMessageBox::Critical;
    case MessageBoxStyle::IconQuestion:
        return QMessageBox::Question;
    case MessageBoxStyle::IconWarning:
        return QMessageBox::Warning;
    case MessageBoxStyle::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

constexpr uint32_t kDefaultButtonMask = 0x0F00; // MB_DEFBUTTON1 .. MB_DEFBUTTON4

} // namespace

QtMessageBox::QtMessageBox(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                           uint32_t style)
    : QMessageBox(owner) {
    setTextFormat(Qt::PlainText);
    setText(ToQString(text));
    setWindowTitle(ToQString(caption));
    setIcon(IconOf(style));
    const ButtonSet& set = SetOf(style);
    for (int i = 0; i < set.count; ++i) {
        const ButtonSpec& choice = set.buttons[size_t(i)];
        // Standard buttons get Qt's placement and role; the text set next replaces Qt's own label.
        QAbstractButton* button = choice.standard != QMessageBox::NoButton
                                      ? addButton(choice.standard)
                                      : addButton(QString(), choice.role);
        button->setText(QString::fromUtf8(choice.text));
        m_answers.emplace_back(button, choice.answer);
    }
    // The default-button bits, shifted down, give an index: 0x200 gives 2, the third button. An
    // index the set lacks, such as 2 in an OK Cancel box, falls back to the first.
    size_t byDefault = (style & kDefaultButtonMask) >> 8;
    if (byDefault >= m_answers.size())
        byDefault = 0;
    setDefaultButton(qobject_cast<QPushButton*>(m_answers[byDefault].first));
    // Only sets with an Escape button record an escape answer. Its absence is what makes
    // keyPressEvent and closeEvent refuse to close the box.
    if (set.escape >= 0) {
        m_escapeAnswer = m_answers[size_t(set.escape)].second;
        setEscapeButton(m_answers[size_t(set.escape)].first);
    }
    // With an Escape button, its answer also covers a box closed without a click. Otherwise the
    // set's unanswered index is used; every set gives one of 0 or more, for example No in the Yes
    // No box.
    m_unanswered = m_escapeAnswer.value_or(m_answers[size_t(set.unanswered)].second);
}

int32_t QtMessageBox::Show(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                           uint32_t style) {
    // On the heap: an owner that goes while the box is open takes the box with it.
    QPointer<QtMessageBox> box = new QtMessageBox(owner, text, caption, style);
    // Read before exec, while no button is clicked, so it holds the fallback answer in case the
    // box is destroyed during exec and can no longer be asked.
    const int32_t unanswered = box->Answer();
    box->exec();
    // A null pointer here means the owner deleted the box while it ran.
    if (!box)
        return unanswered;
    const int32_t answer = box->Answer();
    delete box;
    return answer;
}

int32_t QtMessageBox::Answer() const {
    // clickedButton is null until a button is pressed, so no pair matches and the fallback is
    // returned.
    for (const auto& [button, answer] : m_answers)
        if (button == clickedButton())
            return answer;
    return m_unanswered;
}

void QtMessageBox::keyPressEvent(QKeyEvent* event) {
    // Without an Escape answer the cancel key is accepted and dropped, so it neither closes the
    // box nor reaches QMessageBox.
    if (!m_escapeAnswer && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QtMessageBox::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the box open when its close box is pressed in a set with no Escape
    // button.
    if (!m_escapeAnswer) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

} // namespace platform
