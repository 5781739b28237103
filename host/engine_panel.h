// The engine panel: runs and stops the simulated engine, shows its operating point, and starts
// and stops the recording of a log.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace zrkhost {

class EngineDriver;

class EnginePanel : public QWidget {
    Q_OBJECT

public:
    explicit EnginePanel(EngineDriver& driver, QWidget* parent = nullptr);

signals:
    // A message for the event log.
    void Report(const QString& text);

private:
    void ShowPoint();
    void ToggleRecording();

    EngineDriver& m_driver;
    QPushButton* m_run = nullptr;
    QPushButton* m_record = nullptr;
    QLabel* m_point = nullptr;
    QLabel* m_recording = nullptr;
};

} // namespace zrkhost
