/*
 * Builds the engine panel and wires it to an EngineDriver. The run button starts and stops the
 * driver. The driver's own signals feed back into the buttons and labels, so the panel stays right
 * when the engine or recording is started or stopped from elsewhere. The driver must outlive the
 * panel, which holds it by reference.
 */
#include "engine_panel.h"

#include "engine_driver.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrkhost {

EnginePanel::EnginePanel(EngineDriver& driver, QWidget* parent)
    : QWidget(parent), m_driver(driver) {
    setObjectName(QStringLiteral("enginePanel"));
    auto* layout = new QVBoxLayout(this);
    m_run = new QPushButton(tr("Run engine"), this);
    m_run->setCheckable(true);
    m_run->setObjectName(QStringLiteral("runEngine"));
    m_point = new QLabel(this);
    // Plain text, so the figures are never read as markup.
    m_point->setTextFormat(Qt::PlainText);
    m_record = new QPushButton(tr("Record log..."), this);
    m_record->setCheckable(true);
    m_recording = new QLabel(tr("Not recording"), this);
    m_recording->setWordWrap(true);
    layout->addWidget(m_run);
    layout->addWidget(m_point);
    layout->addWidget(m_record);
    layout->addWidget(m_recording);
    layout->addStretch();

    connect(m_run, &QPushButton::toggled, this, [this](bool run) {
        if (run)
            m_driver.Start();
        else
            m_driver.Stop();
    });
    // Keeps the button in step when the driver stops by itself, for example on a session change.
    // The toggled signal that follows calls Start or Stop, which return early when nothing
    // changes.
    connect(&m_driver, &EngineDriver::RunningChanged, m_run, &QPushButton::setChecked);
    connect(&m_driver, &EngineDriver::Stepped, this, &EnginePanel::ShowPoint);
    // Uses clicked rather than toggled so that the setChecked calls made on RecordingChanged do
    // not start or stop a recording again.
    connect(m_record, &QPushButton::clicked, this, &EnginePanel::ToggleRecording);
    connect(&m_driver, &EngineDriver::RecordingChanged, this, [this](bool recording) {
        m_record->setChecked(recording);
        m_recording->setText(
            recording
                ? tr("Recording to %1").arg(QString::fromStdString(m_driver.Recorder().Path()))
                : tr("Not recording"));
    });
    // Fills the label with the starting point before the first step arrives.
    ShowPoint();
}

void EnginePanel::ShowPoint() {
    const EngineSimulator& engine = m_driver.Engine();
    m_point->setText(tr("Time %1 s\nSpeed %2 rpm\nLoad %3 %\nCoolant %4 °C")
                         .arg(engine.Time(), 0, 'f', 2)
                         .arg(engine.Rpm(), 0, 'f', 0)
                         .arg(engine.Load(), 0, 'f', 1)
                         .arg(engine.Coolant(), 0, 'f', 1));
}

void EnginePanel::ToggleRecording() {
    std::string error;
    // A failed stop is reported, but the recording is still over.
    if (m_driver.Recorder().Recording()) {
        if (!m_driver.StopRecording(error))
            emit Report(QString::fromStdString(error));
        return;
    }
    // The click has just checked the button; it stays unchecked until RecordingChanged(true)
    // confirms the start, so a cancelled dialog or a failed start leaves it off.
    m_record->setChecked(false);
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Record log"), QString(), tr("Log files (*.log)"));
    if (path.isEmpty())
        return;
    if (!m_driver.StartRecording(path.toStdString(), error))
        emit Report(QString::fromStdString(error));
}

} // namespace zrkhost
