/*
 * Converts the platform's Font into a QFont and caches one Entry per distinct Font. ResolveFace
 * strips a trailing " bold" from the face name, which makes the font bold, and replaces the three
 * listed faces with their Liberation counterparts. Get searches the entries linearly by equality
 * and, on a miss, stores the QFont with its ascent, height and a QTextShaper. Entries are held by
 * unique_ptr, so returned references stay valid as the vector grows.
 */
#include "qt/qt_font_cache.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// Faces of the original platform and the metric-compatible faces installed with
// fonts-liberation.
constexpr std::array<std::pair<const char*, const char*>, 3> kFaceSubstitutes{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

struct FaceAndWeight {
    QString family;
    bool bold = false;
};

FaceAndWeight ResolveFace(const std::u16string& face) {
    QString family = QString::fromStdU16String(face).trimmed();
    bool bold = false;
    const QString boldSuffix = QStringLiteral(" bold");
    if (family.endsWith(boldSuffix, Qt::CaseInsensitive)) {
        // Example: "Arial Bold" becomes the family "Arial", marked bold, which then maps to
        // Liberation Sans.
        family.chop(boldSuffix.size());
        family = family.trimmed();
        bold = true;
    }
    for (const auto& [from, to] : kFaceSubstitutes) {
        if (family.compare(QLatin1String(from), Qt::CaseInsensitive) == 0) {
            return {QString::fromLatin1(to), bold};
        }
    }
    return {family, bold};
}

} // namespace

QFont QtFontCache::ToQFont(const Font& font) {
    const FaceAndWeight resolved = ResolveFace(font.face);
    QFont qfont(resolved.family);
    // The pixel size is clamped to at least 1, because QFont ignores a size of zero or less.
    qfont.setPixelSize(std::max(1, int(font.PixelHeight())));
    qfont.setWeight(font.bold || resolved.bold ? QFont::Bold : QFont::Normal);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setKerning(false);
    qfont.setStyleHint(QFont::SansSerif,
                       QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return qfont;
}

QtFontCache::Entry& QtFontCache::Get(const Font& font) {
    for (const auto& entry : m_entries) {
        if (entry->font == font) {
            return *entry;
        }
    }
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    m_entries.push_back(std::make_unique<Entry>(
        Entry{font, qfont, metrics.ascent(), metrics.height(), QtTextShaper(qfont)}));
    return *m_entries.back();
}

} // namespace platform
