// The two refusals of a typed axis break-point: CInvalidIndexDialog, "Invalid Index" (template
// 209), when the value does not lie between its neighbours, and CInvalidIndexDialog2, "Invalid
// Value" (template 210), when it lies outside the table's scale. Each has only OK.
#pragma once

#include "platform/dialog.h"

namespace platform {
class ControlSite;
}

namespace zrk {

class CInvalidIndexDialog : public platform::DialogHandler {
public:
    static void Show(platform::ControlSite& site);
};

class CInvalidIndexDialog2 : public platform::DialogHandler {
public:
    static void Show(platform::ControlSite& site);
};

} // namespace zrk
