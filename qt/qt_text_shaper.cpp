#include "qt/qt_text_shaper.h"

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

const QtTextShaper::Shaped& QtTextShaper::Shape(std::u16string_view text) {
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
            positions[i].ry() -= baseline;
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
        }
        run.setPositions(positions);
        shaped.runs.push_back(run);
    }
    // One pixel more on every side for antialiased edges.
    shaped.ink = ink.toAlignedRect().adjusted(-1, -1, 1, 1);
    return shaped;
}

} // namespace platform
