// Translation of Qt key events into what the original platform's message loop delivered: a
// virtual-key code (platform::Key) for each key down and up, and the characters its message
// translation made of a key press.
//
// Codes follow the US keyboard layout the host protocol assumes: a key keeps its code whatever
// the modifiers ('1' for both 1 and !, 0xDB for both [ and {), letters are their capitals and
// keypad digits with Num Lock the numeric-keypad codes.
#pragma once

#include <Qt>

#include <cstdint>
#include <string>

class QString;

namespace platform {

// The virtual-key code of a Qt key (Qt::Key) pressed with `modifiers`; 0 for a key that has
// none (such a key still produces its characters).
int32_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The characters a key press delivers: the event's text, with Enter, Escape, Tab and Backspace
// given their control characters, Ctrl with a letter or one of @ [ \ ] ^ _ giving the control
// character (Ctrl+A is 1), nothing else while Ctrl is held, and nothing while Alt alone is held
// (those presses were system keys). Delete delivers no character.
std::u16string CharactersOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace platform
