// The parameter slots of one map's control, in the order the control binds them by position:
//
//   two-axis map                          one-axis map
//   0  the map                            0  the map
//   1  vertical site (the rows' axis)     1  site (its axis)
//   2  horizontal site (the columns')     2  live value
//   3  live value                         3  live value, written by a mapping hit
//   4  live value, written by a hit       4  axis break-point table
//   5  vertical axis break-point table
//   6  horizontal axis break-point table
//
// The sites are scalars holding where the operating point lies on each axis; the live pair is
// the measured value of the map's quantity. The workbench keeps one measured value per map, so
// both parameters of the pair point at the same memory and carry the same address, and the
// control shows it once. The first is named after the map (the graph labels its value axis
// with it), the second after the measured channel. Every pointer leads into the image or into
// HostMemory.
#pragma once

#include "calibration.h"
#include "host_memory.h"
#include "parameter_block.h"

#include "api/zrk_interfaces.h"

#include <memory>
#include <vector>

namespace zrkhost {

class MapParameters {
public:
    MapParameters(Calibration& calibration, HostMemory& memory, size_t mapIndex);
    MapParameters(const MapParameters&) = delete;
    MapParameters& operator=(const MapParameters&) = delete;

    // Describes every slot, 0 first.
    void DescribeTo(zrk::IZRKParameterExchange& exchange) const;

private:
    std::unique_ptr<ParameterBlock> MapBlock(Calibration& calibration, HostMemory& memory,
                                             size_t mapIndex) const;
    std::unique_ptr<ParameterBlock> SiteBlock(const CalibrationDescription& description,
                                              HostMemory& memory, size_t axisIndex);
    std::unique_ptr<ParameterBlock> LiveBlock(const MapDescription& map, HostMemory& memory,
                                              size_t mapIndex, bool first);
    std::unique_ptr<ParameterBlock> TableBlock(Calibration& calibration, HostMemory& memory,
                                               size_t axisIndex) const;

    std::vector<std::unique_ptr<ParameterBlock>> m_slots;
    // The flag words of the scalars (sites, live values): the control never marks them, but
    // every parameter gets flag memory of its own.
    std::vector<uint8_t> m_scalarFlags = std::vector<uint8_t>(64, 0);
};

// The axis entry of a parameter for an axis of the calibration: evenly spaced break-points
// from `first` to `last`. The scale range reaches one step past the last break-point, so that
// a logged value lands on the nearest break-point's cell.
AxisEntry AxisEntryFor(const AxisDescription& axis);

} // namespace zrkhost
