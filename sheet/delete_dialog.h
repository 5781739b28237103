// CDeleteDialog: "Delete Map Line" (template 211). The cursor's line is deleted; the user
// chooses the line after which a new one goes (the last one at first) and types its
// break-point value, offered anew whenever the choice changes.
#pragma once

#include "axis_line_dialog.h"

namespace zrk {

class CDeleteDialog : public CAxisLineDialog {
public:
    CDeleteDialog(const AxisLineChoice& choice, uint32_t line)
        : CAxisLineDialog(choice, line, u"Delete Map Line") {}

    // The move chosen for deleting `line`, or none after Cancel.
    static std::optional<AxisLineMove> Run(platform::ControlSite& site,
                                           const AxisLineChoice& choice, uint32_t line);

    bool OnInit(platform::DialogContext& dialog) override;
    void OnCommand(platform::DialogContext& dialog, int32_t id) override;
    void OnSelectionChange(platform::DialogContext& dialog, int32_t id) override;
};

} // namespace zrk
