// The host's text commands of ExecuteCommand. Each entry pairs a command text, compared
// exactly and case-sensitively over the whole text, with its action, which receives the
// control and the parameters text and returns the 16-bit result. The table lives in
// zrk_axmapeditor_ctrl_commands.cpp; ExecuteCommand runs the first entry whose text matches
// and answers 0 when none does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zrk {

class CZRKAXMapEditorCtrl;

struct ControlCommand {
    std::u16string_view text;
    int16_t (*run)(CZRKAXMapEditorCtrl& control, std::u16string_view parameters);
};

// The commands in the order they are compared.
std::span<const ControlCommand> ControlCommands();

} // namespace zrk
