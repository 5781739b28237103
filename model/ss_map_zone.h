// CSSMapZone: a rectangle of cells the host colours (created and set by the "new zone" and
// "set zone: ..." commands). Sites are cell indices as single-precision numbers, bounds
// included; the value fields are kept for the host only. The pens and brushes exist once the
// matching colour has been set; the graph's surface uses them.
#pragma once

#include "platform/colour.h"
#include "platform/font.h"

#include <optional>

namespace zrk {

class CSSMapZone {
public:
    virtual ~CSSMapZone() = default;

    float x1site = 0.0f;
    float y1site = 0.0f;
    float x2site = 0.0f;
    float y2site = 0.0f;
    float x1value = 0.0f;
    float y1value = 0.0f;
    float x2value = 0.0f;
    float y2value = 0.0f;
    platform::Colour background{0x0000FF}; // red
    platform::Colour foreground{0x000000};
    std::optional<platform::Pen> backgroundPen;
    std::optional<platform::Brush> backgroundBrush;
    std::optional<platform::Pen> foregroundPen;
    std::optional<platform::Brush> foregroundBrush;

    // Replace a colour and recreate that role's pen and brush.
    void SetBackground(platform::Colour colour);
    void SetForeground(platform::Colour colour);

    // Whether the cell (column x, row y) lies inside, bounds included, compared in single
    // precision as the sites are.
    bool Contains(uint32_t x, uint32_t y) const;
};

} // namespace zrk
