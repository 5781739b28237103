// Conversions between the platform's value types and Qt's.
#pragma once

#include "platform/colour.h"
#include "platform/geometry.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

inline QColor ToQColor(Colour colour) {
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

// Right and bottom are exclusive in Rect, so the QRect has the same width and height.
inline QRect ToQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

inline Rect ToRect(const QRect& rect) {
    return Rect::FromOriginSize({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

inline QPoint ToQPoint(Point point) {
    return QPoint(point.x, point.y);
}

inline Point ToPoint(const QPoint& point) {
    return {point.x(), point.y()};
}

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return text.toStdU16String();
}

} // namespace platform
