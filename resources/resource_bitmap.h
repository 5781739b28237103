// The control's bitmaps as data. A dialog item of kind Bitmap names its bitmap by resource id,
// in decimal, in its text (as a resource script names a static bitmap control's image); the
// backend draws LoadBitmap of that id at the item's top left, at one pixel per bitmap pixel.
#pragma once

#include "platform/colour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

// The picture of the log file dialogs ("Bad Log File", "Torvane 4 Log File").
constexpr int32_t kLogFileBitmapId = 142;

struct ResourceBitmap {
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<platform::Colour> pixels; // row by row, top row first; width × height entries

    bool Empty() const { return pixels.empty(); }
    platform::Colour At(int32_t x, int32_t y) const { return pixels[size_t(y * width + x)]; }
};

// The control's icon (icon resource 1), 32 × 32; the About box shows it. Pixels outside the
// picture are the dialog face colour.
constexpr int32_t kControlIconId = 1;
ResourceBitmap LoadControlIcon();

// The bitmap of that id; an empty one for an id the control does not have.
ResourceBitmap LoadBitmap(int32_t id);
// The bitmap a Bitmap dialog item names (its text); empty when the text names none.
ResourceBitmap LoadBitmap(std::u16string_view itemText);
// The text of a Bitmap dialog item that shows bitmap `id`.
std::u16string BitmapItemText(int32_t id);

} // namespace zrk
