/*
 * Shows a read-only, fixed-pitch log: Append adds one timestamped line per call and CountLinesWith
 * counts the lines holding a text.
 */
#include "event_log_panel.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTime>

namespace zrkhost {

EventLogPanel::EventLogPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Each appended line is one block, so this drops the oldest lines past kMaxLines.
    setMaximumBlockCount(kMaxLines);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setObjectName(QStringLiteral("eventLog"));
}

void EventLogPanel::Append(const QString& mapName, const QString& text) {
    appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                    QStringLiteral("  ") + mapName + QStringLiteral(": ") + text);
}

int EventLogPanel::CountLinesWith(const QString& text) const {
    int count = 0;
    // A block counts once, however often the text occurs in it.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += block.text().contains(text) ? 1 : 0;
    return count;
}

} // namespace zrkhost
