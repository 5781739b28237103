// SurfaceShading: the colours of the shaded 3D surface, an opt-in alternative to the one-colour
// surface. A quad takes its colour from a ramp over its height in the depth viewing range
// (blue low, through cyan, green and yellow, to red high) and is lit by one light from the
// viewer's side, so slopes turned toward the viewer are brighter than slopes turned away and
// the shape reads without the mesh. Selected and zone quads keep their own colour, lit alike.
#pragma once

#include "platform/colour.h"

#include <array>

namespace zrk {

// A quad of the surface in the box's own proportions: its corners' normalised heights
// (u: 0 at the depth minimum, 1 at the maximum) and its size.
struct SurfacePatch {
    // Heights of the corners back-left, back-right, front-left, front-right.
    std::array<float, 4> u{};
    double alongSize = 1.0;  // pixels between two points along a line
    double depthSize = 1.0;  // the box's true depth between two lines, in the same pixels
    double heightSize = 1.0; // pixels from u = 0 to u = 1 (the front face's height)
};

// The ramp's colour at height u, held to 0..1 (a quad reaching out of the range takes the
// colour of its end).
platform::Colour HeightRampColour(float u);

// Brightness of a patch, 0.45 (turned away from the light) to 1.0 (facing it).
double PatchLight(const SurfacePatch& patch);

// `colour` in the patch's light.
platform::Colour LitColour(platform::Colour colour, double light);

} // namespace zrk
