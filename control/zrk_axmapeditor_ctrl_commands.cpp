// The command table of ExecuteCommand. Commands are entered here, in the order they are
// compared, as their actions are built; until then every text matches nothing and answers 0.
#include "control_commands.h"

namespace zrk {

std::span<const ControlCommand> ControlCommands() {
    return {};
}

} // namespace zrk
