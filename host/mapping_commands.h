// The text commands the workbench sends its controls, built in one place: mapping, the answers
// to the keys a control passes on while mapping mode 1 is on, the axis-line moves passed on
// between maps that share an axis, and the log import.
#pragma once

#include "host_event_sink.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zrkhost {

struct HostCommand {
    std::u16string command;
    std::u16string parameters;

    bool operator==(const HostCommand&) const = default;
};

// Mapping modes as the workbench names them, 1 to 4 ("start mapping" takes 0 to 3).
constexpr int kMappingModes = 4;

HostCommand StartMapping(int mode);
HostCommand StopMapping();
HostCommand MappingHit();

// In mapping mode 1 the control hands Page Up, Page Down, F11 and F12 to the host, which
// decides whether and how the cursor cell is nudged and answers with the paging commands.
// The workbench nudges as the control itself would: Page Up and Page Down with the Shift and
// Ctrl the user held, F12 and F11 as plain Page Up and Page Down. Other keys get no answer.
std::optional<HostCommand> AnswerToMappingKey(const ControlEvent& event);

// The move of a line of an axis break-point table that one control made, for another map on the
// same table: `type` 0 when the table is that map's horizontal axis, 1 when it is its vertical
// axis. Every field is closed by a comma (a field without one is not read), and the scaling is
// written so that it reads back as the same float.
HostCommand FormatOperation(int16_t type, int32_t insertLine, int32_t deleteLine, float scaling);

HostCommand ImportData(const std::u16string& logPath);

} // namespace zrkhost
