// The drive cycle the simulated engine follows: a one-minute loop of idle, town driving,
// cruising, a hill climb at full load up to high speed, and an overrun back to idle, as
// straight lines between way-points of engine speed and load.
#pragma once

namespace zrkhost {

struct DrivePoint {
    double rpm = 0.0;
    double load = 0.0; // per cent
};

class DriveCycle {
public:
    // The point `seconds` into the cycle (the cycle repeats).
    static DrivePoint At(double seconds);
    static double Length();
};

} // namespace zrkhost
