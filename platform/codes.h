// Key, message, message-box, menu and scroll-bar codes with the original platform's values,
// which the host protocol (virtual-key codes in events and commands) and the system use.
#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes.
namespace Key {
constexpr int32_t Back = 0x08;
constexpr int32_t Tab = 0x09;
constexpr int32_t Return = 0x0D; // Enter, 13
constexpr int32_t Shift = 0x10;
constexpr int32_t Control = 0x11;
constexpr int32_t Menu = 0x12; // Alt
constexpr int32_t Escape = 0x1B;
constexpr int32_t Space = 0x20;
constexpr int32_t Prior = 0x21; // Page Up, 33
constexpr int32_t Next = 0x22;  // Page Down, 34
constexpr int32_t End = 0x23;
constexpr int32_t Home = 0x24;
constexpr int32_t Left = 0x25;
constexpr int32_t Up = 0x26;
constexpr int32_t Right = 0x27;
constexpr int32_t Down = 0x28;
constexpr int32_t Insert = 0x2D;
constexpr int32_t Delete = 0x2E;
constexpr int32_t F1 = 0x70;
constexpr int32_t F2 = 0x71;
constexpr int32_t F3 = 0x72;
constexpr int32_t F4 = 0x73;
constexpr int32_t F5 = 0x74;
constexpr int32_t F6 = 0x75;
constexpr int32_t F7 = 0x76;
constexpr int32_t F8 = 0x77;
constexpr int32_t F9 = 0x78;
constexpr int32_t F10 = 0x79;
constexpr int32_t F11 = 0x7A;
constexpr int32_t F12 = 0x7B;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
constexpr int32_t Letter(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
constexpr bool IsArrow(int32_t key) {
    return key >= Left && key <= Down;
}
} // namespace Key

// Window messages the system names.
namespace Message {
constexpr uint32_t User = 0x0400; // the control-private message
} // namespace Message

// Message-box styles and results.
namespace MessageBoxStyle {
constexpr uint32_t Ok = 0x0000;              // MB_OK
constexpr uint32_t OkCancel = 0x0001;        // MB_OKCANCEL
constexpr uint32_t YesNo = 0x0004;           // MB_YESNO
constexpr uint32_t IconError = 0x0010;       // MB_ICONHAND
constexpr uint32_t IconQuestion = 0x0020;    // MB_ICONQUESTION
constexpr uint32_t IconWarning = 0x0030;     // MB_ICONEXCLAMATION
constexpr uint32_t IconInformation = 0x0040; // MB_ICONASTERISK
constexpr uint32_t ButtonsMask = 0x000F;
constexpr uint32_t IconMask = 0x00F0;
} // namespace MessageBoxStyle

// Dialog and message-box results / standard button ids.
namespace DialogResult {
constexpr int32_t Ok = 1;     // IDOK
constexpr int32_t Cancel = 2; // IDCANCEL
constexpr int32_t Yes = 6;    // IDYES
constexpr int32_t No = 7;     // IDNO
} // namespace DialogResult

// Scroll-bar notification codes (horizontal names; the vertical ones share the values:
// line up = 0, line down = 1, page up = 2, page down = 3, top = 6, bottom = 7).
namespace ScrollCode {
constexpr int32_t LineLeft = 0;
constexpr int32_t LineRight = 1;
constexpr int32_t PageLeft = 2;
constexpr int32_t PageRight = 3;
constexpr int32_t ThumbPosition = 4;
constexpr int32_t ThumbTrack = 5;
constexpr int32_t Left = 6;
constexpr int32_t Right = 7;
constexpr int32_t EndScroll = 8;
} // namespace ScrollCode

enum class ScrollBarKind { Horizontal, Vertical };

enum class PointerShape { Arrow, Cross, SizeNorthSouth };

// The clipboard format the system exchanges (CF_UNICODETEXT).
constexpr uint32_t kClipboardUnicodeText = 13;

} // namespace platform
