// QtTextShaper: one font's texts, shaped once and kept. The views draw the same few hundred
// numbers on every paint, and shaping a text costs more than drawing its glyphs.
//
// Glyph positions are relative to the text's origin on its baseline. A width is
// QFontMetrics::horizontalAdvance: with the unhinted advances of qt/qt_font_cache.h, the
// rounded sum of fractional advances.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRect>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class QtTextShaper {
public:
    struct Shaped {
        int width = 0; // advance in pixels
        QRect ink;     // covers every painted pixel, relative to the baseline origin
        QList<QGlyphRun> runs;
    };

    explicit QtTextShaper(const QFont& font) : m_font(font), m_metrics(font) {}

    // The shaped `text`; the reference is valid until the next call.
    const Shaped& Shape(std::u16string_view text);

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
