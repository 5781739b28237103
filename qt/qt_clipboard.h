// The desktop clipboard as the system uses it: Unicode text only (the original's format 13).
// Every call fails, as a busy clipboard does, when there is no application or no clipboard.
// Text is exchanged as it stands (tabs and CR LF kept); as with format 13, text read from the
// clipboard ends at its first zero character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool ClipboardHasUnicodeText();
std::optional<std::u16string> ReadClipboardText();
// False when the text could not be placed on the clipboard.
bool WriteClipboardText(std::u16string_view text);

} // namespace platform
