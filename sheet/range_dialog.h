// CRangeDialog: "Value Out-Of-Range" (template 201), asked before a typed entry or a value set
// from the graph's limits is clipped. Proceed (result 1) clips; Cancel changes nothing.
#pragma once

#include "platform/dialog.h"

namespace platform {
class ControlSite;
}

namespace zrk {

class CRangeDialog : public platform::DialogHandler {
public:
    // True only when the user pressed Proceed. Without a window there is nobody to ask, and the
    // answer is Cancel.
    static bool AskToClip(platform::ControlSite* site);
};

} // namespace zrk
