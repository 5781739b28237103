// QtFontCache: the QFont and metrics of every platform::Font a family of device contexts has
// selected, built once. Faces with a " bold" suffix ("Arial bold") mean the bold weight of the
// named face; "Arial" and the other metric-compatible faces are mapped to their Liberation
// equivalents so the result does not depend on fontconfig's aliases.
//
// Rendering choices, fixed so that pictures and extents do not depend on the desktop's
// fontconfig settings: full hinting (outlines fitted to the pixel grid, so stems, crossbars and
// the baseline sit on whole pixels, and every advance is a whole number of pixels: a text
// measures exactly the sum of the advances its glyphs are drawn with), no kerning (as plain
// text output on the original platform), greyscale antialiasing without subpixel rendering.
// Measuring and drawing use the one QFont of an entry.
//
// Needs a QGuiApplication. Not thread-safe: contexts sharing a cache live on one thread.
#pragma once

#include "platform/font.h"
#include "qt/qt_text_shaper.h"

#include <QFont>

#include <memory>
#include <vector>

namespace platform {

class QtFontCache {
public:
    struct Entry {
        Font font;
        QFont qfont;
        int ascent = 0;     // pixels from the top of the line box to the baseline
        int lineHeight = 0; // ascent + descent, the height of the line box
        QtTextShaper shaper;
    };

    // The entry of `font`, created on first use; the reference stays valid for the cache's
    // lifetime.
    Entry& Get(const Font& font);

    // The QFont a platform font maps to.
    static QFont ToQFont(const Font& font);

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace platform
