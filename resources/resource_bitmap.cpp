/*
 * Turns character art into bitmaps. FromArt converts any array of equal-length rows through
 * ArtColour. LoadBitmap(id) knows only kLogFileBitmapId. LoadBitmap(text) parses a Bitmap item's
 * decimal text and hands the result to LoadBitmap(id), and BitmapItemText writes that text, so
 * LoadBitmap(BitmapItemText(142)) returns the log picture.
 */
#include "resource_bitmap.h"

#include <array>
#include <string>
#include <string_view>

namespace zrk {

namespace {

using platform::Colour;

// A log sheet struck out in red, 32 × 32. '.' is the dialog face, so the picture sits on the
// dialog without a frame.
constexpr std::array<std::string_view, 32> kLogFileArt{
    "................................", "....KKKKKKKKKKKKKK..............",
    "....KWWWWWWWWWWWWKK.............", "....KWWWWWWWWWWWWKGK............",
    "....KWWWWWWWWWWWWKGGK...........", "....KWWWWWWWWWWWWKGGGK..........",
    "....KWWWWWWWWWWWWKGGGGK.........", "....KWWWWWWWWWWWWKKKKKKK........",
    "....KWWWWWWWWWWWWWWWWWWK........", "....KWWWWWWWWWWWWWWWWWWK........",
    "....KWWWWWWWWWWWWWWWWWWK........", "....KWWGGGGGGGGGGGGGWWWK........",
    "....KWWWWWWWWWWWWWWWWWWK........", "....KWWWWWWWWWWWWWWWWWWK........",
    "....KWWGGGGGGRRRWWWWWWWK....RRR.", "....KWWWWWWWWWRRRWWWWWWK...RRR..",
    "....KWWWWWWWWWWRRRWWWWWK..RRR...", "....KWWGGGGGGGGGRRRGWWWK.RRR....",
    "....KWWWWWWWWWWWWRRRWWWKRRR.....", "....KWWWWWWWWWWWWWRRRWWRRR......",
    "....KWWGGGGGGGGGWWWRRRRRR.......", "....KWWWWWWWWWWWWWWWRRRR........",
    "....KWWWWWWWWWWWWWWWRRRR........", "....KWWGGGGGGGGGGGGRRRRRR.......",
    "....KWWWWWWWWWWWWWRRRWWRRR......", "....KWWWWWWWWWWWWRRRWWWKRRR.....",
    "....KWWGGGGGGGGGRRRWWWWK.RRR....", "....KWWWWWWWWWWRRRWWWWWK..RRR...",
    "....KKKKKKKKKKRRRKKKKKKK...RRR..", ".............RRR............RRR.",
    "................................", "................................",
};

// The control's icon: a window with a graph above a spreadsheet, 32 × 32.
constexpr std::array<std::string_view, 32> kControlIconArt{
    "................................", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KSWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KSWWWWWWWWWWWWWWWWWWWWWWWRWK..", "..KSWWWWWWWWWWWWWWWWWWWWRRRRWK..",
    "..KSWWWWWWWWWWWWWWWWWRRRRRRWWK..", "..KSWWWWWWWWWWWWWWRRRRRRWWWWWK..",
    "..KSWWWWWWWWWWWWRRRRRWWWWWWWWK..", "..KSWWWWWWWWWWRRRRWWWWWWWWWWWK..",
    "..KSWWWWWWWWRRRRWWWWWWWWWWWWWK..", "..KSWWRRRRRRRRWWWWWWWWWWWWWWWK..",
    "..KSRRRRRRRRSSSSSSSSSSSSSSSSSK..", "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..",
    "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..", "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..",
    "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..", "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..",
    "..KSSSWWWWSBBBBSWWWWSWWWWSWWWK..", "..KSSSWWWWSBBBBSWWWWSWWWWSWWWK..",
    "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..", "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..",
    "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..", "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..",
    "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..", "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..",
    "..KSSSSSSSSSSSSSSSSSSSSSSSSSSK..", "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..",
    "..KSSSWWWWSWWWWSWWWWSWWWWSWWWK..", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................", "................................",
};

// 'G' is mid grey (128), used for the log sheet's text lines and folded corner. 'S' is light grey
// (192), used for the icon's face. '.' and any letter not listed take the button face colour.
Colour ArtColour(char c) {
    switch (c) {
    case 'K':
        return Colour::Rgb(0, 0, 0);
    case 'W':
        return Colour::Rgb(255, 255, 255);
    case 'G':
        return Colour::Rgb(128, 128, 128);
    case 'S':
        return Colour::Rgb(192, 192, 192);
    case 'B':
        return Colour::Rgb(0, 0, 128);
    case 'R':
        return Colour::Rgb(255, 0, 0);
    default:
        return platform::GetSysColour(platform::SystemColour::ButtonFace);
    }
}

// Taking the row count as a template parameter lets both art arrays share this code. The width is
// read from the first row, so every row must match its length.
template <size_t Rows>
ResourceBitmap FromArt(int32_t id, const std::array<std::string_view, Rows>& art) {
    ResourceBitmap bitmap{id, int32_t(art[0].size()), int32_t(Rows), {}};
    // The width × height product is computed in size_t, giving 32 × 32 = 1024 entries here.
    bitmap.pixels.reserve(art[0].size() * Rows);
    for (std::string_view row : art)
        for (char c : row)
            bitmap.pixels.push_back(ArtColour(c));
    return bitmap;
}

} // namespace

ResourceBitmap LoadBitmap(int32_t id) {
    // Every other id returns a default bitmap with id 0, size 0 and no pixels, for which Empty()
    // is true. That includes kControlIconId, which has its own loader.
    if (id == kLogFileBitmapId)
        return FromArt(id, kLogFileArt);
    return {};
}

ResourceBitmap LoadControlIcon() {
    return FromArt(kControlIconId, kControlIconArt);
}

ResourceBitmap LoadBitmap(std::u16string_view itemText) {
    // Nine digits can be at most 999,999,999, which fits in int32_t, so the accumulation below
    // cannot overflow. Empty text and anything longer are refused before parsing.
    if (itemText.empty() || itemText.size() > 9)
        return {};
    int32_t id = 0;
    for (char16_t c : itemText) {
        // Any character that is not a digit, including a sign or a space, yields the empty bitmap.
        // Leading zeros are accepted, so "0142" parses as 142.
        if (c < u'0' || c > u'9')
            return {};
        id = id * 10 + (c - u'0');
    }
    return LoadBitmap(id);
}

// std::to_string gives ASCII digits, with a leading '-' for a negative id, and each one is widened
// to char16_t. A negative id's text is therefore refused by LoadBitmap(itemText).
std::u16string BitmapItemText(int32_t id) {
    std::string digits = std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace zrk
