// Font, Pen and Brush: value types selected into a DeviceContext.
// A font's size is in tenths of a point; at 96 dots per inch its em height in pixels is
// round(tenths * 96 / 720), so "Arial" 9 pt (90) is 12 px and 8.5 pt (85) is 11 px.
#pragma once

#include "colour.h"

#include <cstdint>
#include <string>

namespace platform {

struct Font {
    std::u16string face = u"Arial"; // "Arial" and "Arial bold" are the faces the views use
    int32_t tenthsOfPoint = 90;
    bool bold = false;

    bool operator==(const Font&) const = default;
    // Em height in pixels at 96 dots per inch, rounded half up.
    constexpr int32_t PixelHeight() const { return (tenthsOfPoint * 96 + 360) / 720; }
};

// A solid pen of width 1 unless said otherwise; `null` draws no outline.
struct Pen {
    Colour colour;
    int32_t width = 1;
    bool null = false;
    bool operator==(const Pen&) const = default;
};

// A solid brush; `null` fills nothing.
struct Brush {
    Colour colour;
    bool null = false;
    bool operator==(const Brush&) const = default;
};

} // namespace platform
