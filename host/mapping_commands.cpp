/*
 * Builds the command and parameter text pairs the workbench sends its controls, turning modes, key
 * events, axis-line moves and floats into UTF-16 strings. Each function is stateless and returns a
 * new HostCommand.
 */
#include "mapping_commands.h"

#include <charconv>

namespace zrkhost {

namespace {

// Windows virtual-key codes, as the control reports keys.
constexpr int32_t kPageUp = 33;
constexpr int32_t kPageDown = 34;
constexpr int32_t kF11 = 122;
constexpr int32_t kF12 = 123;

// The text is widened byte by byte, so only ASCII keeps its meaning; the callers pass formatted
// numbers and commas.
std::u16string Widened(const char* text) {
    std::u16string wide;
    for (; *text; ++text)
        wide.push_back(char16_t(static_cast<unsigned char>(*text)));
    return wide;
}

} // namespace

HostCommand StartMapping(int mode) {
    // Shifts the workbench's modes 1 to 4 down to the control's 0 to 3, so mode 3 sends "2".
    return {u"start mapping", Widened(std::to_string(mode - 1).c_str())};
}

HostCommand StopMapping() {
    return {u"stop mapping", u""};
}

HostCommand MappingHit() {
    return {u"mapping hit", u""};
}

std::optional<HostCommand> AnswerToMappingKey(const ControlEvent& event) {
    using Kind = ControlEvent::Kind;
    if (event.kind != Kind::KeyDown && event.kind != Kind::KeyUp)
        return std::nullopt;
    const int32_t key = event.d;
    const bool plain = key == kF11 || key == kF12;
    if (key != kPageUp && key != kPageDown && !plain)
        return std::nullopt;
    // F12 pages up and F11 pages down. A release adds " release": Page Down let go with Shift held
    // gives ("page down release", "10").
    std::u16string command = key == kPageUp || key == kF12 ? u"page up" : u"page down";
    if (event.kind == Kind::KeyUp)
        command += u" release";
    // Two flag characters: Shift, then Ctrl.
    std::u16string flags = u"00";
    if (!plain) {
        flags[0] = event.a ? u'1' : u'0';
        flags[1] = event.b ? u'1' : u'0';
    }
    return HostCommand{command, flags};
}

HostCommand FormatOperation(int16_t type, int32_t insertLine, int32_t deleteLine, float scaling) {
    // The shortest text that reads back as the same float, whatever the process's locale.
    char number[32];
    // With no format argument, to_chars writes the shortest form that reads back as the same
    // float. For example, type 0, insert 3, delete 4 and scaling 1.5f give "0,3,4,1.5,".
    const auto end = std::to_chars(number, number + sizeof number, scaling).ptr;
    const std::string text = std::to_string(type) + "," + std::to_string(insertLine) + "," +
                             std::to_string(deleteLine) + "," + std::string(number, end) + ",";
    return {u"format operation", Widened(text.c_str())};
}

HostCommand ImportData(const std::u16string& logPath) {
    return {u"import data", logPath};
}

} // namespace zrkhost
