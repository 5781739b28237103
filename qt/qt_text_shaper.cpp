#include "qt/qt_text_shaper.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

namespace platform {
namespace {

// Texts kept per font before the store starts again; a paint needs a few hundred.
constexpr size_t kMaxShapedTexts = 4096;

} // namespace

QtTextShaper::Shaped& QtTextShaper::Shape(std::u16string_view text) {
    if (auto found = m_shaped.find(text); found != m_shaped.end()) {
        return found->second;
    }
    if (m_shaped.size() >= kMaxShapedTexts) {
        m_shaped.clear();
    }
    return m_shaped.emplace(std::u16string(text), Layout(text)).first->second;
}

QtTextShaper::Shaped QtTextShaper::Layout(std::u16string_view text) const {
    Shaped shaped;
    if (text.empty()) {
        return shaped;
    }
    const QString string(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
    QTextLayout layout(string, m_font);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return shaped;
    }
    shaped.width = m_metrics.horizontalAdvance(string);
    const qreal baseline = line.ascent();
    QRectF ink;
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            // Whole pixels (hinted advances already are; a fallback face might not be).
            positions[i] = QPointF(qRound(positions[i].x()), qRound(positions[i].y() - baseline));
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
        }
        run.setPositions(positions);
        shaped.runs.push_back(run);
    }
    // One pixel more on every side for antialiased edges.
    shaped.ink = ink.toAlignedRect().adjusted(-1, -1, 1, 1);
    return shaped;
}

// The glyphs are painted in opaque white onto a transparent image of the ink's size: the alpha
// the painter leaves is the coverage it would blend the text colour with.
const std::vector<uint8_t>& QtTextShaper::Mask(Shaped& shaped) {
    if (shaped.hasMask) {
        return shaped.mask;
    }
    shaped.hasMask = true;
    if (shaped.runs.isEmpty() || shaped.ink.isEmpty()) {
        return shaped.mask;
    }
    QImage image(shaped.ink.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(QColor(Qt::white));
        const QPoint origin = -shaped.ink.topLeft();
        for (const QGlyphRun& run : shaped.runs) {
            painter.drawGlyphRun(origin, run);
        }
    }
    shaped.mask.resize(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            shaped.mask[size_t(y) * size_t(image.width()) + size_t(x)] = uint8_t(qAlpha(line[x]));
        }
    }
    return shaped.mask;
}

} // namespace platform
