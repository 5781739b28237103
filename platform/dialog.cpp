/*
 * Finds a radio button's group by scanning the template's items as runs of consecutive radio
 * buttons, and gives DialogHandler its default ending on Ok or Cancel.
 */
#include "dialog.h"

#include "codes.h"

#include <algorithm>

namespace platform {

std::vector<int32_t> DialogTemplate::RadioGroup(int32_t radioId) const {
    std::vector<int32_t> run;
    auto holds = [&] { return std::find(run.begin(), run.end(), radioId) != run.end(); };
    for (const auto& item : items) {
        if (item.kind == DialogItemKind::RadioButton) {
            run.push_back(item.id);
            continue;
        }
        // Any other item closes the run. For example, radios 10 and 11, then a label, then radio
        // 12 give {10, 11} for id 11.
        if (holds())
            return run;
        run.clear();
    }
    // A run still open here ended with the last item.
    return holds() ? run : std::vector<int32_t>{};
}

void DialogHandler::OnCommand(DialogContext& dialog, int32_t id) {
    if (id == DialogResult::Ok || id == DialogResult::Cancel)
        dialog.EndDialog(id);
}

} // namespace platform
