#include "surface_shading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zrk {
namespace {

struct RampStop {
    float at;
    uint8_t r, g, b;
};

// Muted rather than pure hues, so the black mesh and the selection stay readable on them.
constexpr std::array<RampStop, 5> kRamp{{
    {0.00f, 0x3A, 0x5F, 0xCD},
    {0.25f, 0x2E, 0xA8, 0xC8},
    {0.50f, 0x5C, 0xBF, 0x5A},
    {0.75f, 0xF2, 0xCC, 0x45},
    {1.00f, 0xE0, 0x4B, 0x35},
}};

// From the viewer's side: above, in front and a little to the right, as the oblique box is
// seen (its depth runs up and to the right). x along, y up, z into the box.
constexpr double kLightX = 0.35;
constexpr double kLightY = 1.0;
constexpr double kLightZ = -0.7;
constexpr double kAmbient = 0.45;

uint8_t Mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(a + (float(b) - float(a)) * t));
}

} // namespace

platform::Colour HeightRampColour(float u) {
    const float t = std::isnan(u) ? 0.0f : std::clamp(u, 0.0f, 1.0f);
    for (size_t i = 1; i < kRamp.size(); ++i) {
        if (t > kRamp[i].at)
            continue;
        const RampStop& lo = kRamp[i - 1];
        const RampStop& hi = kRamp[i];
        const float f = (t - lo.at) / (hi.at - lo.at);
        return platform::Colour::Rgb(Mix(lo.r, hi.r, f), Mix(lo.g, hi.g, f), Mix(lo.b, hi.b, f));
    }
    const RampStop& top = kRamp.back();
    return platform::Colour::Rgb(top.r, top.g, top.b);
}

// The patch as a height field: the normal of rise s_x along and s_z into the box is
// (-s_x, 1, -s_z); its slopes are the mean of the two edges in each direction.
double PatchLight(const SurfacePatch& p) {
    const double rise = p.heightSize;
    const double alongRise = (double(p.u[1]) - p.u[0] + double(p.u[3]) - p.u[2]) / 2 * rise;
    const double depthRise = (double(p.u[0]) - p.u[2] + double(p.u[1]) - p.u[3]) / 2 * rise;
    const double sx = alongRise / std::max(p.alongSize, 1e-9);
    const double sz = depthRise / std::max(p.depthSize, 1e-9);
    const double normal = std::sqrt(sx * sx + 1.0 + sz * sz);
    const double light = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    const double facing = (-sx * kLightX + kLightY - sz * kLightZ) / (normal * light);
    if (!std::isfinite(facing))
        return kAmbient;
    return kAmbient + (1.0 - kAmbient) * std::clamp(facing, 0.0, 1.0);
}

platform::Colour LitColour(platform::Colour colour, double light) {
    auto lit = [&](uint8_t channel) {
        return uint8_t(std::clamp<long>(std::lround(channel * light), 0, 255));
    };
    return platform::Colour::Rgb(lit(colour.Red()), lit(colour.Green()), lit(colour.Blue()));
}

} // namespace zrk
