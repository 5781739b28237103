// The simulated engine: an operating point (speed, load) moving along the drive cycle, a
// coolant temperature that warms up, and a sensor for each map that measures the value the
// engine would like that map to hold at the present point (a smooth surface over the map's
// display range, plus a little noise), which is what a calibration engineer maps.
//
// Time is simulated: each Step advances it by the given seconds, so a run of steps is
// reproducible whatever the machine's speed.
#pragma once

#include "calibration.h"

#include <random>
#include <string_view>

namespace zrkhost {

class EngineSimulator {
public:
    // The workbench's rate: 20 steps a second.
    static constexpr double kStepSeconds = 0.05;

    void Step(double seconds = kStepSeconds);
    void Reset();

    double Time() const { return m_time; }
    double Rpm() const { return m_rpm; }
    double Load() const { return m_load; }
    double Coolant() const { return m_coolant; }

    // The value of an axis input ("rpm", "load", "coolant"); NaN for any other name.
    double Signal(std::string_view input) const;

    // The measured value of a map's quantity at the present point; the noise moves on with
    // every step, not with every reading.
    double Measured(const CalibrationDescription& description, const MapDescription& map) const;

private:
    double Position(const CalibrationDescription& description, const std::string& axisId) const;

    double m_time = 0.0;
    double m_rpm = 800.0;
    double m_load = 15.0;
    double m_coolant = 20.0;
    double m_noise = 0.0; // -1..1
    std::minstd_rand m_random{20240501};
};

} // namespace zrkhost
