// Runs the simulated engine against a session at 20 Hz: each step moves the operating point,
// writes it into the site values of every axis it feeds and the measured value of every map
// into its live value, asks every control to follow (Redisplay(0)), records a mapping hit on
// the maps that map with hits when automatic hits are on, and logs a sample while recording.
#pragma once

#include "engine_simulator.h"
#include "log_recorder.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace zrkhost {

class WorkbenchSession;

class EngineDriver : public QObject {
    Q_OBJECT

public:
    explicit EngineDriver(QObject* parent = nullptr);

    // The session the engine drives; null stops it (and any recording).
    void SetSession(WorkbenchSession* session);

    void Start();
    void Stop();
    bool Running() const { return m_timer.isActive(); }

    // One step, at once (the timer calls it; scripts too, for reproducible runs).
    void Step();

    void SetAutomaticHits(bool on) { m_automaticHits = on; }
    bool AutomaticHits() const { return m_automaticHits; }

    // Records a log of every axis input and, per map, the map's value at the operating point
    // and its measured value, as the log import reads them.
    bool StartRecording(const std::string& path, std::string& error);
    bool StopRecording(std::string& error);
    const LogRecorder& Recorder() const { return m_recorder; }

    const EngineSimulator& Engine() const { return m_engine; }

signals:
    void Stepped();
    void RunningChanged(bool running);
    void RecordingChanged(bool recording);

private:
    // What is logged: a channel and where its value comes from, fixed when recording starts.
    struct LoggedValue {
        LogChannel channel;
        std::function<double()> read;
    };
    std::vector<LoggedValue> LoggedValues() const;

    std::vector<LoggedValue> m_logged;

    WorkbenchSession* m_session = nullptr;
    EngineSimulator m_engine;
    LogRecorder m_recorder;
    QTimer m_timer;
    bool m_automaticHits = false;
};

} // namespace zrkhost
