/*
 * Gives the simulated engine its speed and load at any time by linear interpolation through a
 * fixed table of way-points. The cycle lasts as long as the last way-point's time, and At wraps
 * any time, negative ones included, into that span.
 */
#include "drive_cycle.h"

#include <cmath>
#include <iterator>

namespace zrkhost {

namespace {

struct WayPoint {
    double seconds;
    DrivePoint point;
};

// Times must rise strictly from one way-point to the next, or the interpolation divides by zero.
constexpr WayPoint kWayPoints[] = {
    {0, {800, 15}},    {5, {800, 15}},   {10, {2500, 45}}, {15, {3200, 62}},
    {20, {2800, 35}},  {30, {2800, 35}}, {35, {4500, 85}}, {42, {6000, 112}},
    {46, {7500, 140}}, {50, {3000, 5}},  {55, {1500, 8}},  {60, {800, 15}},
};

} // namespace

double DriveCycle::Length() {
    return std::prev(std::end(kWayPoints))->seconds;
}

DrivePoint DriveCycle::At(double seconds) {
    // Example: At(65) wraps to t = 5 and At(-5) to t = 55.
    double t = std::fmod(seconds, Length());
    if (t < 0)
        t += Length();
    for (size_t i = 1; i < std::size(kWayPoints); ++i) {
        const WayPoint& from = kWayPoints[i - 1];
        const WayPoint& to = kWayPoints[i];
        // Comparing with ">" means a time exactly on a way-point ends the segment there with f =
        // 1, giving that way-point.
        if (t > to.seconds)
            continue;
        // Example: t = 12.5 lies between 10 s (2500, 45) and 15 s (3200, 62), so f = 0.5 gives
        // 2850 rpm and 53.5 % load.
        const double f = (t - from.seconds) / (to.seconds - from.seconds);
        return {from.point.rpm + f * (to.point.rpm - from.point.rpm),
                from.point.load + f * (to.point.load - from.point.load)};
    }
    return std::prev(std::end(kWayPoints))->point;
}

} // namespace zrkhost
