#include "engine_simulator.h"

#include "drive_cycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zrkhost {

namespace {

constexpr double kStartCoolant = 20.0;  // °C
constexpr double kWarmCoolant = 90.0;   // °C, the thermostat's
constexpr double kWarmUpSeconds = 90.0; // time constant of the warm-up
constexpr double kNoiseShare = 0.01;    // of the map's display range

} // namespace

void EngineSimulator::Reset() {
    *this = EngineSimulator();
}

void EngineSimulator::Step(double seconds) {
    m_time += seconds;
    const DrivePoint point = DriveCycle::At(m_time);
    m_rpm = point.rpm;
    m_load = point.load;
    m_coolant += (kWarmCoolant - m_coolant) * (1.0 - std::exp(-seconds / kWarmUpSeconds));
    m_noise = std::uniform_real_distribution<double>(-1.0, 1.0)(m_random);
}

double EngineSimulator::Signal(std::string_view input) const {
    if (input == "rpm")
        return m_rpm;
    if (input == "load")
        return m_load;
    if (input == "coolant")
        return m_coolant;
    return NAN;
}

// Where the operating point lies along an axis, 0 at its first break-point and 1 at its last;
// an axis that no signal feeds is held at its start.
double EngineSimulator::Position(const CalibrationDescription& description,
                                 const std::string& axisId) const {
    const AxisDescription* axis = description.FindAxis(axisId);
    if (!axis)
        return 0.0;
    const double value = Signal(axis->input);
    if (std::isnan(value))
        return 0.0;
    return std::clamp((value - axis->first) / (double(axis->last) - axis->first), 0.0, 1.0);
}

double EngineSimulator::Measured(const CalibrationDescription& description,
                                 const MapDescription& map) const {
    using std::numbers::pi;
    const double u = Position(description, map.xAxis);
    const double v = map.TwoAxes() ? Position(description, map.yAxis) : 0.5;
    const double shape = 0.2 + 0.45 * u + 0.25 * v + 0.1 * std::sin(pi * u) * std::sin(pi * v);
    const double range = double(map.displayMax) - map.displayMin;
    return map.displayMin + range * (shape + kNoiseShare * m_noise);
}

} // namespace zrkhost
