// CInsertDialog: "Insert Map Line" (template 205). The new line goes after the cursor's line;
// the user types its break-point value and chooses the line to delete (the last one at first).
#pragma once

#include "axis_line_dialog.h"

namespace zrk {

class CInsertDialog : public CAxisLineDialog {
public:
    CInsertDialog(const AxisLineChoice& choice, uint32_t line)
        : CAxisLineDialog(choice, line, u"Insert Map Line") {}

    // The move chosen for inserting after `line`, or none after Cancel.
    static std::optional<AxisLineMove> Run(platform::ControlSite& site,
                                           const AxisLineChoice& choice, uint32_t line);

    bool OnInit(platform::DialogContext& dialog) override;
    void OnCommand(platform::DialogContext& dialog, int32_t id) override;
};

} // namespace zrk
