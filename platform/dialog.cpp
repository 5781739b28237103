#include "dialog.h"

#include "codes.h"

namespace platform {

void DialogHandler::OnCommand(DialogContext& dialog, int32_t id) {
    if (id == DialogResult::Ok || id == DialogResult::Cancel)
        dialog.EndDialog(id);
}

} // namespace platform
