/*
 * Drives the simulated engine against the open session's memory and controls, on a 50 ms timer or
 * one Step at a time. Each step writes the axis signals and the maps' measured values into host
 * memory, then has the created controls redisplay, and may add hits. While a log is recording it
 * samples the values chosen by LoggedValues. The recording start fixes those choices as closures
 * that refer into the session. SetSession therefore ends any recording before the session changes.
 */
#include "engine_driver.h"

#include "cell_codec.h"
#include "workbench_session.h"

#include <QDateTime>

#include <cmath>
#include <set>

namespace zrkhost {

namespace {

// The value of the map's cell nearest to the operating point, read from the image.
double MapValueAtPoint(Calibration& calibration, const EngineSimulator& engine,
                       const MapDescription& map) {
    const CalibrationDescription& description = calibration.description;
    // Turns an axis signal into the nearest break-point index. Example: first 800, step 400,
    // signal 2850 gives 5.125, which rounds to 5. A NaN signal or one outside the axis is held to
    // 0..points-1. The axis must exist in the description.
    const auto index = [&](const std::string& axisId) {
        const AxisDescription& axis = *description.FindAxis(axisId);
        const double signal = engine.Signal(axis.input);
        const double position = std::isnan(signal) ? 0.0 : (signal - axis.first) / axis.Step();
        return int32_t(std::lround(std::clamp(position, 0.0, double(axis.points - 1))));
    };
    const int32_t rows = description.Rows(map);
    // Cells are stored x-major, so cell (x, y) lies at x * rows + y; a one-axis map uses y = 0.
    const int32_t cell = index(map.xAxis) * rows + (map.TwoAxes() ? index(map.yAxis) : 0);
    const uint8_t* bytes =
        calibration.image.Data() + map.offset + size_t(cell) * map.encoding.bytes;
    return ReadValue(bytes, map.encoding);
}

} // namespace

EngineDriver::EngineDriver(QObject* parent) : QObject(parent) {
    // The step length in milliseconds, 0.05 s giving a 50 ms interval.
    m_timer.setInterval(int(EngineSimulator::kStepSeconds * 1000));
    connect(&m_timer, &QTimer::timeout, this, &EngineDriver::Step);
}

void EngineDriver::SetSession(WorkbenchSession* session) {
    if (session == m_session)
        return;
    // Stops before switching so no timer step reaches the old session; a failure to write the log
    // is dropped here.
    Stop();
    std::string error;
    StopRecording(error);
    m_session = session;
}

void EngineDriver::Start() {
    // Without a session a step would do nothing, so the timer is not started.
    if (!m_session || Running())
        return;
    m_timer.start();
    emit RunningChanged(true);
}

void EngineDriver::Stop() {
    if (!Running())
        return;
    m_timer.stop();
    emit RunningChanged(false);
}

void EngineDriver::Step() {
    if (!m_session)
        return;
    m_engine.Step();
    Calibration& calibration = m_session->Cal();
    HostMemory& memory = m_session->Memory();
    const CalibrationDescription& description = calibration.description;
    for (size_t i = 0; i < description.axes.size(); ++i) {
        const double signal = m_engine.Signal(description.axes[i].input);
        // An axis no signal feeds keeps whatever site value it had.
        if (!std::isnan(signal))
            memory.WriteSite(i, signal);
    }
    for (size_t i = 0; i < description.maps.size(); ++i)
        memory.WriteLive(i, m_engine.Measured(description, description.maps[i]));
    for (MapTab* tab : m_session->Tabs()) {
        // Tabs whose control is not yet created are skipped.
        if (!tab->Created())
            continue;
        MapControl& control = tab->Control();
        control.Redisplay(false);
        // Hits are added only for controls reporting a mapping mode of 2 or more.
        if (m_automaticHits && control.MappingMode() >= 2)
            control.Hit();
    }
    if (m_recorder.Recording()) {
        std::vector<double> values;
        for (const LoggedValue& logged : m_logged)
            values.push_back(logged.read());
        // The sample is stamped with simulated time in seconds to 3 decimals.
        m_recorder.Record(LogNumber(m_engine.Time(), 3), values); // seconds since the start
    }
    emit Stepped();
}

std::vector<EngineDriver::LoggedValue> EngineDriver::LoggedValues() const {
    std::vector<LoggedValue> logged;
    // Lists axes first and then, for each map, its value at the point and its live value. When
    // titles repeat, the first listed wins.
    std::set<std::string> titles;
    // The import finds a value by its title alone: a title logged twice (or one the format
    // cannot carry) is left out.
    const auto add = [&](const std::string& pclass, const std::string& title, int decimals,
                         std::function<double()> read) {
        if (IsLoggableName(title) && (pclass.empty() || IsLoggableName(pclass)) &&
            titles.insert(title).second)
            logged.push_back({{pclass, title, decimals}, std::move(read)});
    };
    Calibration& calibration = m_session->Cal();
    HostMemory& memory = m_session->Memory();
    const CalibrationDescription& description = calibration.description;
    for (size_t i = 0; i < description.axes.size(); ++i) {
        const AxisDescription& axis = description.axes[i];
        // Only axes fed by a signal are logged, each with one decimal more than its display
        // precision.
        if (!std::isnan(m_engine.Signal(axis.input)))
            add(axis.pclass, axis.title, axis.precision + 1,
                [&memory, i] { return memory.ReadSite(i); });
    }
    for (size_t i = 0; i < description.maps.size(); ++i) {
        const MapDescription& map = description.maps[i];
        add(map.pclass, map.title, map.precision + 1,
            [this, &calibration, &map] { return MapValueAtPoint(calibration, m_engine, map); });
        add(map.liveClass, map.liveTitle, map.precision + 1,
            [&memory, i] { return memory.ReadLive(i); });
    }
    return logged;
}

bool EngineDriver::StartRecording(const std::string& path, std::string& error) {
    if (!m_session) {
        error = "no calibration is open";
        return false;
    }
    // The channel list is fixed here, so maps or axes added during a recording are not logged.
    m_logged = LoggedValues();
    std::vector<LogChannel> channels;
    for (const LoggedValue& logged : m_logged)
        channels.push_back(logged.channel);
    const QDateTime now = QDateTime::currentDateTime();
    // The recorder takes the start date and time as text in day/month/year and 24-hour form.
    if (!m_recorder.Start(path, channels, now.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                          now.toString(QStringLiteral("HH:mm:ss")).toStdString(), error))
        return false;
    emit RecordingChanged(true);
    return true;
}

bool EngineDriver::StopRecording(std::string& error) {
    // Stopping when nothing records counts as success.
    if (!m_recorder.Recording())
        return true;
    const bool written = m_recorder.Stop(error);
    // The logged values are dropped even when writing the log failed, and the recording is
    // reported as ended.
    m_logged.clear();
    emit RecordingChanged(false);
    return written;
}

} // namespace zrkhost
