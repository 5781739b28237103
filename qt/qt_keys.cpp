/*
 * Maps Qt key events to virtual-key codes and to the characters a key press delivers. VirtualKeyOf
 * tries four lookups in order: keypad codes when the event carries the keypad modifier, then
 * letters and digits whose Qt codes already are their ASCII capitals, then function keys by
 * offset, and last a linear search of a fixed table. CharactersOf decides the text from the
 * modifiers first, then from keys with a fixed character, and only then from the event's own text.
 * The helpers hold no state, so both functions may be called in any order.
 */
#include "qt/qt_keys.h"

#include "platform/codes.h"

#include <QString>

#include <array>
#include <utility>

namespace platform {
namespace {

// Codes the system itself never names: the keypad, the punctuation keys of the US layout and
// a few others, with the original platform's values.
constexpr int32_t kPause = 0x13;
constexpr int32_t kCapsLock = 0x14;
constexpr int32_t kPrintScreen = 0x2C;
constexpr int32_t kLeftWindows = 0x5B;
constexpr int32_t kApplications = 0x5D;
constexpr int32_t kNumpad0 = 0x60;
constexpr int32_t kMultiply = 0x6A;
constexpr int32_t kAdd = 0x6B;
constexpr int32_t kSubtract = 0x6D;
constexpr int32_t kDecimal = 0x6E;
constexpr int32_t kDivide = 0x6F;
constexpr int32_t kNumLock = 0x90;
constexpr int32_t kScrollLock = 0x91;
constexpr int32_t kSemicolon = 0xBA; // ; :
constexpr int32_t kPlus = 0xBB;      // = +
constexpr int32_t kComma = 0xBC;     // , <
constexpr int32_t kMinus = 0xBD;     // - _
constexpr int32_t kPeriod = 0xBE;    // . >
constexpr int32_t kSlash = 0xBF;     // / ?
constexpr int32_t kGrave = 0xC0;     // ` ~
constexpr int32_t kBracketLeft = 0xDB;
constexpr int32_t kBackslash = 0xDC;
constexpr int32_t kBracketRight = 0xDD;
constexpr int32_t kQuote = 0xDE; // ' "

// Both levels of a key share one code, but no Qt key appears twice, so the first match found is
// the only one. Keys that KeypadCodeOf also knows, such as the asterisk, reach this table only
// without the keypad modifier: * on the main row gives '8', on the keypad kMultiply.
constexpr std::array<std::pair<int, int32_t>, 62> kKeyCodes{{
    {Qt::Key_Backspace, Key::Back},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Return},
    {Qt::Key_Enter, Key::Return},
    {Qt::Key_Shift, Key::Shift},
    {Qt::Key_Control, Key::Control},
    {Qt::Key_Alt, Key::Menu},
    {Qt::Key_Pause, kPause},
    {Qt::Key_CapsLock, kCapsLock},
    {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, Key::Prior},
    {Qt::Key_PageDown, Key::Next},
    {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Print, kPrintScreen},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
    {Qt::Key_Meta, kLeftWindows},
    {Qt::Key_Menu, kApplications},
    {Qt::Key_NumLock, kNumLock},
    {Qt::Key_ScrollLock, kScrollLock},
    // Shifted digits keep the digit's code.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    // Punctuation, both levels of each key.
    {Qt::Key_Semicolon, kSemicolon},
    {Qt::Key_Colon, kSemicolon},
    {Qt::Key_Equal, kPlus},
    {Qt::Key_Plus, kPlus},
    {Qt::Key_Comma, kComma},
    {Qt::Key_Less, kComma},
    {Qt::Key_Minus, kMinus},
    {Qt::Key_Underscore, kMinus},
    {Qt::Key_Period, kPeriod},
    {Qt::Key_Greater, kPeriod},
    {Qt::Key_Slash, kSlash},
    {Qt::Key_Question, kSlash},
    {Qt::Key_QuoteLeft, kGrave},
    {Qt::Key_AsciiTilde, kGrave},
    {Qt::Key_BracketLeft, kBracketLeft},
    {Qt::Key_BraceLeft, kBracketLeft},
    {Qt::Key_Backslash, kBackslash},
    {Qt::Key_Bar, kBackslash},
    {Qt::Key_BracketRight, kBracketRight},
    {Qt::Key_BraceRight, kBracketRight},
    {Qt::Key_Apostrophe, kQuote},
    {Qt::Key_QuoteDbl, kQuote},
    // Keys that exist on the keypad only on a US keyboard.
    {Qt::Key_multiply, kMultiply},
    {Qt::Key_division, kDivide},
    {Qt::Key_Clear, kNumpad0 + 5}, // the keypad 5 without Num Lock
}};

// The keypad's own codes while Num Lock is on (digits and operators); 0 for other keys.
int32_t KeypadCodeOf(int qtKey) {
    // Qt reports keypad digits as the ordinary digit keys plus the keypad modifier, so keypad 7
    // arrives as Key_7 and becomes kNumpad0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return kNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return kMultiply;
    case Qt::Key_Plus:
        return kAdd;
    case Qt::Key_Minus:
        return kSubtract;
    case Qt::Key_Period:
    // Both comma and period from the keypad give the one decimal code.
    case Qt::Key_Comma:
        return kDecimal;
    case Qt::Key_Slash:
        return kDivide;
    // A keypad key with no keypad code, such as keypad Enter, gives 0 so that VirtualKeyOf goes on
    // to its other lookups.
    default:
        return 0;
    }
}

bool IsLetterKey(int qtKey) {
    return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
}

// The control character of Ctrl with `qtKey`, or 0.
char16_t ControlCharacterOf(int qtKey) {
    // Key_A is 'A', so Ctrl+C gives 'C' - 'A' + 1 = 3 and Ctrl+Z gives 26.
    if (IsLetterKey(qtKey))
        return char16_t(qtKey - Qt::Key_A + 1);
    switch (qtKey) {
    case Qt::Key_BracketLeft:
        return 0x1B;
    case Qt::Key_Backslash:
        return 0x1C;
    case Qt::Key_BracketRight:
        return 0x1D;
    default:
        return 0;
    }
}

// The character the message translation gives the keys that have one whatever the platform
// puts into the event's text; 0 for other keys.
char16_t FixedCharacterOf(int qtKey) {
    // These characters replace the event's text, so the key delivers them even when the platform
    // supplies another character or none; Backtab (Shift+Tab) also gives a tab.
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return u'\t';
    case Qt::Key_Backspace:
        return 0x08;
    default:
        return 0;
    }
}

} // namespace

int32_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // This check comes first so that keypad digits and operators take their keypad codes instead
    // of the codes the digit range or the table would give them.
    if (modifiers & Qt::KeypadModifier) {
        if (int32_t code = KeypadCodeOf(qtKey))
            return code;
    }
    if (IsLetterKey(qtKey) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return int32_t(qtKey); // Qt's codes of these keys are their ASCII capitals
    // The function keys are contiguous in Qt, so F5 becomes Key::F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return Key::F1 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, code] : kKeyCodes)
        if (qt == qtKey)
            return code;
    // No code: the caller still gets the key's characters from CharactersOf.
    return 0;
}

std::u16string CharactersOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Alt without Ctrl suppresses all text; Ctrl, with or without Alt, is handled next.
    if (alt && !ctrl)
        return {};
    if (ctrl) {
        // Ctrl together with Alt delivers nothing. Ctrl alone delivers at most one control
        // character and never the event's own text.
        char16_t c = alt ? 0 : ControlCharacterOf(qtKey);
        return c ? std::u16string(1, c) : std::u16string();
    }
    if (char16_t c = FixedCharacterOf(qtKey))
        return std::u16string(1, c);
    // Delete gives no character even when the event text holds one.
    if (qtKey == Qt::Key_Delete)
        return {};
    std::u16string characters;
    // Each UTF-16 unit is copied, so a character outside the basic plane arrives as its surrogate
    // pair. Any 0x7F unit is dropped, and an empty text gives an empty string.
    for (QChar c : text)
        if (c.unicode() != 0x7F)
            characters.push_back(c.unicode());
    return characters;
}

} // namespace platform
