// What the control shows while the host's description cannot be bound (a BindStatus other than
// Bound): a quiet panel on the button-face background that says which piece of the description
// is missing. It is the first thing a host developer sees when a description goes wrong, so it
// names the slot, the field and the call that fills it.
#pragma once

#include "model/bound_roles.h"
#include "platform/device_context.h"
#include "platform/geometry.h"

#include <string>
#include <vector>

namespace zrk {

class CZRKData_Parameter;

// The panel's lines, title first, for a failed binding; `map` is the record in slot 0, if any.
std::vector<std::u16string> IncompleteMapLines(BindStatus report, const CZRKData_Parameter* map);

// Fills `area` and draws the panel centred in it; nothing is drawn outside `area`.
void DrawIncompleteMapPicture(platform::DeviceContext& dc, const platform::Rect& area,
                              BindStatus report, const CZRKData_Parameter* map);

} // namespace zrk
