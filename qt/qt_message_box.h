// QtMessageBox: a QMessageBox built from the original platform's message-box style bits, with
// its answers:
//  - buttons (style & 0x0F): 0 OK, 1 OK Cancel, 2 Abort Retry Ignore, 3 Yes No Cancel, 4 Yes No,
//    5 Retry Cancel, 6 Cancel Try-Again Continue (another value shows OK); each button answers
//    its original id (IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7,
//    IDTRYAGAIN 10, IDCONTINUE 11);
//  - icon (style & 0xF0): 0x10 error, 0x20 question, 0x30 warning, 0x40 information;
//  - default button (style & 0x0F00): 0x000 the first, 0x100 the second, 0x200 the third
//    (a button the set does not have means the first);
//  - Escape and the close box answer Cancel where there is a Cancel button and OK in an OK box;
//    in Yes No and Abort Retry Ignore boxes they do nothing, as originally.
// The text is plain text (tabs and line breaks kept); nothing in it is read as markup.
#pragma once

#include <QMessageBox>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;

namespace platform {

class QtMessageBox final : public QMessageBox {
public:
    QtMessageBox(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                 uint32_t style);

    // Shows a box modally, owned by `owner` (may be null), and returns the answer.
    static int32_t Show(QWidget* owner, std::u16string_view text, std::u16string_view caption,
                        uint32_t style);

    // The answer of the button that closed the box; when none did (the box was closed from
    // outside), the Escape answer, else the set's cautious answer (No, Abort).
    int32_t Answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::pair<QAbstractButton*, int32_t>> m_answers;
    std::optional<int32_t> m_escapeAnswer;
    int32_t m_unanswered = 0;
};

} // namespace platform
