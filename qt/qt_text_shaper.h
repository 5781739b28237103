// QtTextShaper: one font's texts, shaped once and kept. The views draw the same few hundred
// numbers on every paint, and shaping a text costs more than drawing its glyphs.
//
// Glyph positions are relative to the text's origin on its baseline, on whole pixels: with the
// hinted fonts of qt/qt_font_cache.h every advance is a whole number of pixels, and a width
// (QFontMetrics::horizontalAdvance of the same font) is their sum. A text drawn at a whole
// pixel therefore always looks the same, so its glyphs are rendered once into a coverage mask
// that drawing blends onto the surface.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class QtTextShaper {
public:
    struct Shaped {
        int width = 0; // advance in pixels
        QRect ink;     // covers every painted pixel, relative to the baseline origin
        QList<QGlyphRun> runs;
        // Coverage 0..255 of each pixel of `ink`, row by row; made by Mask() on first use.
        std::vector<uint8_t> mask;
        bool hasMask = false;
    };

    explicit QtTextShaper(const QFont& font) : m_font(font), m_metrics(font) {}

    // The shaped `text`; the reference is valid until the next call.
    Shaped& Shape(std::u16string_view text);
    // The coverage mask of `shaped` (a text Shape returned), rendered on first use.
    static const std::vector<uint8_t>& Mask(Shaped& shaped);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>{}(text);
        }
    };

    Shaped Layout(std::u16string_view text) const;

    QFont m_font;
    QFontMetrics m_metrics;
    std::unordered_map<std::u16string, Shaped, Hash, std::equal_to<>> m_shaped;
};

} // namespace platform
