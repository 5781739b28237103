// Selecting a pen or brush only when it differs from the one in use: the graph switches pens
// and brushes per segment and per marker, and most switches are to the one already selected.
#pragma once

#include "platform/device_context.h"

namespace zrk {

inline void SelectPenIfChanged(platform::DeviceContext& dc, const platform::Pen& pen) {
    if (dc.CurrentPen() == pen)
        return;
    dc.SelectPen(pen);
}

inline void SelectBrushIfChanged(platform::DeviceContext& dc, const platform::Brush& brush) {
    if (dc.CurrentBrush() == brush)
        return;
    dc.SelectBrush(brush);
}

} // namespace zrk
