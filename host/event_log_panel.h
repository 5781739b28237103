// The event log: every event a control raises and every command the workbench sends, one line
// each, newest last, with the time and the map. Bounded, so hours of mapping at 20 Hz do not
// grow it without end.
#pragma once

#include <QPlainTextEdit>

namespace zrkhost {

class EventLogPanel : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int kMaxLines = 5000;

    explicit EventLogPanel(QWidget* parent = nullptr);

    void Append(const QString& mapName, const QString& text);
    // Lines that hold `text`, for tests and scripts.
    int CountLinesWith(const QString& text) const;
};

} // namespace zrkhost
