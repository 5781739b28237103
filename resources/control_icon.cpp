/*
 * Builds the control's icon from a 32-row character picture. LoadControlIcon walks the rows top to
 * bottom and each row left to right, turning every character into one pixel through IconColour.
 * The pixel vector therefore ends up in the row-major order that ResourceBitmap::At reads.
 */
#include "control_icon.h"

#include <array>
#include <string_view>

namespace zrk {

namespace {

using platform::Colour;

// The resource id stamped into the bitmap that LoadControlIcon returns.
constexpr int32_t kControlIconId = 1;

// '.' is the dialog face, so the icon sits on a dialog without a frame.
constexpr std::array<std::string_view, 32> kIconArt{
    "................................", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KGWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KGWWWWWWWWWWWWWWWWWWWWWWWRWK..", "..KGWWWWWWWWWWWWWWWWWWWWRRRRWK..",
    "..KGWWWWWWWWWWWWWWWWWRRRRRRWWK..", "..KGWWWWWWWWWWWWWWRRRRRRWWWWWK..",
    "..KGWWWWWWWWWWWWRRRRRWWWWWWWWK..", "..KGWWWWWWWWWWRRRRWWWWWWWWWWWK..",
    "..KGWWWWWWWWRRRRWWWWWWWWWWWWWK..", "..KGWWRRRRRRRRWWWWWWWWWWWWWWWK..",
    "..KGRRRRRRRRGGGGGGGGGGGGGGGGGK..", "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..",
    "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..", "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..",
    "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..", "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..",
    "..KGGGWWWWGBBBBGWWWWGWWWWGWWWK..", "..KGGGWWWWGBBBBGWWWWGWWWWGWWWK..",
    "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..", "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..",
    "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..", "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..",
    "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..", "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..",
    "..KGGGGGGGGGGGGGGGGGGGGGGGGGGK..", "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..",
    "..KGGGWWWWGWWWWGWWWWGWWWWGWWWK..", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................", "................................",
};

// Maps one character of the art to its colour. '.' and any letter not listed take the system
// button face colour, so a stray letter in the art shows as background instead of failing.
Colour IconColour(char c) {
    switch (c) {
    case 'K':
        return Colour::Rgb(0, 0, 0);
    case 'W':
        return Colour::Rgb(255, 255, 255);
    case 'G':
        return Colour::Rgb(192, 192, 192);
    case 'B':
        return Colour::Rgb(0, 0, 128);
    case 'R':
        return Colour::Rgb(255, 0, 0);
    default:
        return platform::GetSysColour(platform::SystemColour::ButtonFace);
    }
}

} // namespace

ResourceBitmap LoadControlIcon() {
    // The width comes from the first row's length (32) and the height from the row count (32).
    // Every row must therefore be exactly 32 characters, or the pixel count stops matching width ×
    // height.
    ResourceBitmap icon{kControlIconId, int32_t(kIconArt[0].size()), int32_t(kIconArt.size()), {}};
    // Reserving 32 × 32 = 1024 entries lets the loop push every pixel without a reallocation.
    icon.pixels.reserve(size_t(icon.width * icon.height));
    for (std::string_view row : kIconArt)
        for (char c : row)
            icon.pixels.push_back(IconColour(c));
    return icon;
}

} // namespace zrk
