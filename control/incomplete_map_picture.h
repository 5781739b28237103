// What the control shows while the host's description cannot be bound (BindingReport 1, 2 or
// 3): a quiet panel on the button-face background that says which piece of the description
// is missing. It is the first thing a host developer sees when a description goes wrong, so it
// names the slot, the field and the call that fills it.
#pragma once

#include "platform/device_context.h"
#include "platform/geometry.h"

#include <string>
#include <vector>

namespace zrk {

class CZRKData_Parameter;

// The panel's lines, title first, for a binding report of 1 (no map record), 2 (no dimension
// count) or 3 (fewer than one axis); `map` is the record in slot 0, if any.
std::vector<std::u16string> IncompleteMapLines(int report, const CZRKData_Parameter* map);

// Fills `area` and draws the panel centred in it; nothing is drawn outside `area`.
void DrawIncompleteMapPicture(platform::DeviceContext& dc, const platform::Rect& area, int report,
                              const CZRKData_Parameter* map);

} // namespace zrk
