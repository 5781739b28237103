// Which colour slot marks a cell's flag word: the overlay of a line point and of a surface
// node. Rules are applied in order and a later matching rule overrides an earlier one, so the
// last rule that matches decides.
#pragma once

#include "graph_colour_set.h"
#include "model/zrk_cell_types.h"

#include <cstdint>
#include <optional>

namespace zrk {

// Flag bits that earn a surface node a marker.
constexpr uint32_t kSurfaceMarkedFlags =
    CellFlag::Tagged | CellFlag::Interpolated | CellFlag::LogHit | CellFlag::Mapped |
    CellFlag::MappingHit | CellFlag::HostMark40 | CellFlag::HostMark80;

// Line points: 0x2, 0x1, 0x8, 0x4, 0x80 without 0x40, 0x40 without 0x80, 0x40 with 0x80.
std::optional<GraphColour> LinePointOverlay(uint32_t flags);

// Surface nodes: 0x2, 0x80 without 0x40, 0x40 without 0x80, 0x40 with 0x80, 0x1, 0x20, 0x8,
// 0x4.
std::optional<GraphColour> SurfaceNodeOverlay(uint32_t flags);

} // namespace zrk
