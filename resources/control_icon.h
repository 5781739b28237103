// The control's icon as data: 32 × 32 pixels, a window holding a graph above a spreadsheet.
// The About box shows it (its Icon item).
#pragma once

#include "resources/resource_bitmap.h"

namespace zrk {

// Icon resource 1 of the module. Pixels outside the picture are the dialog face colour.
ResourceBitmap LoadControlIcon();

} // namespace zrk
